#pragma once
/// The shape every operator shares: a per-subscription sink that holds the
/// downstream observer and the upstream subscription, ends itself once, and
/// is the one place where an exception thrown by an operator's function
/// (selector, predicate, accumulator, subscribe function) becomes OnError.
///
/// Exceptions thrown by the downstream observer are never caught here: they go
/// back up to the code that emitted the value.

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"
#include "engine/rx/detail/room.h"

namespace engine::rx::detail {

/// What every sink does whatever it carries: end once, hold and release the
/// upstream subscription, turn an operator function's exception into OnError.
/// Compiled once (sink.cpp), not once per value type.
class SinkCore : public IDisposable {
 public:
  explicit SinkCore(std::shared_ptr<ObserverBase> down) : down_(std::move(down)) {}

  /// Downstream gave up: release upstream, forward nothing more.
  void Dispose() final;

  /// The upstream subscription arrives after the sink may already have ended
  /// (a source that emits while being subscribed); then it is ended at once.
  void SetUpstream(Disposable upstream);

 protected:
  bool Done() const { return ended_; }

  void EmitError(std::exception_ptr error);
  void EmitCompleted();

  /// Runs an operator's own function. Its exception ends the pipeline with
  /// OnError; returns false then.
  template <class Fn>
  bool Guard(Fn&& fn) {
    std::exception_ptr error;
    try {
      std::forward<Fn>(fn)();
      return true;
    } catch (...) {
      error = std::current_exception();
    }
    EmitError(std::move(error));
    return false;
  }

  /// As Guard, for a function that itself emits downstream (Create's subscribe
  /// function): an exception recorded in `passing` on its way from downstream
  /// back to the emitter is not the function's own and is thrown on.
  template <class Fn>
  bool GuardOwn(Fn&& fn, std::exception_ptr& passing) {
    std::exception_ptr error;
    try {
      std::forward<Fn>(fn)();
      return true;
    } catch (...) {
      error = std::current_exception();
    }
    EndOwnGuard(std::move(error), passing);
    return false;
  }

  /// Runs `fn` and returns its result, or nothing when it threw (the pipeline then ended).
  template <class Fn>
  auto Try(Fn&& fn) -> std::optional<std::decay_t<std::invoke_result_t<Fn&>>> {
    std::optional<std::decay_t<std::invoke_result_t<Fn&>>> result;
    Guard([&] { result.emplace(fn()); });
    return result;
  }

  /// Keeps an inner subscription in `slot`, or ends it when the sink already ended.
  void Hold(Disposable& slot, Disposable inner);

  /// The sink's own owner; only a sink made by MakeSink has one.
  template <class Self>
  std::shared_ptr<Self> SelfPtr() {
    return std::static_pointer_cast<Self>(std::shared_ptr<SinkCore>(self_));
  }

  ObserverBase& Down() const { return *down_; }

  /// Releases what the operator holds besides upstream (inner subscriptions, timers).
  virtual void OnEnd() {}
  /// Disposed by downstream before a terminal notification.
  virtual void OnCancel() {}

 private:
  void Release();
  /// Rethrows `error` when it is the one passing through, else ends with it.
  void EndOwnGuard(std::exception_ptr error, std::exception_ptr& passing);

  template <class X, class... A>
  friend std::shared_ptr<X> MakeSink(A&&... args);

  // Kept by MakeSink rather than through enable_shared_from_this, so a sink can live in
  // a room and share its control block with every other type (room.h).
  std::weak_ptr<SinkCore> self_;
  std::shared_ptr<ObserverBase> down_;
  Disposable upstream_;
  bool ended_ = false;
};

/// Makes a sink: in a room, with its own owner kept for SelfPtr.
template <class X, class... A>
std::shared_ptr<X> MakeSink(A&&... args) {
  std::shared_ptr<X> sink = MakeShared<X>(std::forward<A>(args)...);
  static_cast<SinkCore&>(*sink).self_ = sink;
  return sink;
}

/// A sink that emits `Out`.
template <class Out>
class SinkBase : public SinkCore {
 public:
  explicit SinkBase(ObserverPtr<Out> down) : SinkCore(std::move(down)) {}

 protected:
  void EmitNext(const Out& value) { static_cast<Observer<Out>&>(Down()).OnNext(value); }
};

/// A one-input operator's sink: observes `In`, emits `Out`; terminal
/// notifications pass through unless overridden.
template <class In, class Out = In>
class Sink : public Observer<In>, public SinkBase<Out> {
 public:
  using SinkBase<Out>::SinkBase;
  void OnError(std::exception_ptr error) override { this->EmitError(std::move(error)); }
  void OnCompleted() override { this->EmitCompleted(); }
};

/// Forwards everything; the sink of Create, FromEvent and StartWith.
template <class T>
class PassSink final : public Sink<T> {
 public:
  using Sink<T>::Sink;
  using Sink<T>::Done;
  void OnNext(const T& value) override {
    if (!this->Done()) this->EmitNext(value);
  }
};

template <class T, class Fn>
class FunctionSource final : public Source<T> {
 public:
  explicit FunctionSource(Fn fn) : fn_(std::move(fn)) {}
  Disposable Subscribe(ObserverPtr<T> observer) override { return fn_(std::move(observer)); }

 private:
  Fn fn_;
};

/// An observable whose Subscribe is `fn(ObserverPtr<T>) -> Disposable`.
template <class T, class Fn>
Observable<T> MakeObservable(Fn fn) {
  return Observable<T>(MakeShared<FunctionSource<T, Fn>>(std::move(fn)));
}

/// Subscribes `sink` to `source` and returns the subscription of the sink.
template <class SinkT, class In>
Disposable Attach(const std::shared_ptr<SinkT>& sink, const Observable<In>& source) {
  sink->SetUpstream(source.SubscribeObserver(sink));
  return Disposable(sink);
}

/// The usual one-input operator: `make(down)` builds the sink, which is then attached.
template <class Out, class In, class Make>
Observable<Out> Lift(Observable<In> source, Make make) {
  return MakeObservable<Out>([source = std::move(source), make = std::move(make)](ObserverPtr<Out> down) {
    return Attach(make(std::move(down)), source);
  });
}

/// An inner observer of a many-input operator: forwards to `parent` with its index.
template <class Parent, class T, size_t I>
class IndexedObserver final : public Observer<T> {
 public:
  explicit IndexedObserver(std::shared_ptr<Parent> parent) : parent_(std::move(parent)) {}
  void OnNext(const T& value) override { parent_->template OnInnerNext<I>(value); }
  void OnError(std::exception_ptr error) override { parent_->template OnInnerError<I>(std::move(error)); }
  void OnCompleted() override { parent_->template OnInnerCompleted<I>(); }

 private:
  std::shared_ptr<Parent> parent_;
};

/// The same with an index known only at run time (Merge, Amb, Concat, Switch).
template <class Parent, class T>
class IndexObserver final : public Observer<T> {
 public:
  IndexObserver(std::shared_ptr<Parent> parent, size_t index) : parent_(std::move(parent)), index_(index) {}
  void OnNext(const T& value) override { parent_->OnInnerNext(index_, value); }
  void OnError(std::exception_ptr error) override { parent_->OnInnerError(index_, std::move(error)); }
  void OnCompleted() override { parent_->OnInnerCompleted(index_); }

 private:
  std::shared_ptr<Parent> parent_;
  size_t index_;
};

}  // namespace engine::rx::detail
