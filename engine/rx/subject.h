#pragma once
/// Subject<T>: a stream its owner pushes; subscribers see the values pushed
/// after they subscribed. The owner keeps the subject private and hands out
/// AsObservable().
///
/// Emission is synchronous, in subscription order. A value pushed by a handler
/// while the subject is dispatching (re-entrant OnNext) is delivered to every
/// subscriber at once, before the outer dispatch goes on, so a subscriber
/// later in the order sees the inner value before the outer one. An exception
/// thrown by a handler stops that value's dispatch and propagates to the
/// caller of OnNext; the subscription stays.

#include <concepts>
#include <exception>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"
#include "engine/rx/detail/observer_list.h"
#include "engine/rx/detail/room.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

template <class T>
class SubjectCore final : public Source<T>, public Observer<T> {
 public:
  Disposable Subscribe(ObserverPtr<T> observer) override {
    if (end_.Ended()) {
      end_.Tell(*observer);
      return Disposable();
    }
    return observers_.Add(std::move(observer));
  }
  void OnNext(const T& value) override {
    if (!end_.Ended()) observers_.Next(value);
  }
  void OnError(std::exception_ptr error) override { end_.Error(observers_, std::move(error)); }
  void OnCompleted() override { end_.Complete(observers_); }
  ObserverList<T>& Observers() { return observers_; }
  bool Ended() const { return end_.Ended(); }

 private:
  ObserverList<T> observers_;
  StreamEnd end_;
};

}  // namespace detail

template <class T>
class Subject : public Subscribable<T, Subject<T>> {
 public:
  using ValueType = T;

  Subject() : core_(detail::MakeShared<detail::SubjectCore<T>>()) {}
  Subject(Subject&& other) noexcept = default;
  Subject& operator=(Subject&& other) noexcept {
    if (this != &other) {
      detail::ReleaseCore(core_);
      core_ = std::move(other.core_);
    }
    return *this;
  }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  /// Subscribers stay attached and hear nothing more (no completion is sent).
  ~Subject() { detail::ReleaseCore(core_); }

  void OnNext(const T& value) { core_->OnNext(value); }
  void OnNext()
    requires std::same_as<T, Unit>
  {
    core_->OnNext(Unit{});
  }
  void OnError(std::exception_ptr error) { core_->OnError(std::move(error)); }
  void OnCompleted() { core_->OnCompleted(); }

  bool HasObservers() const { return core_->Observers().Count() > 0; }
  size_t ObserverCount() const { return core_->Observers().Count(); }

  Observable<T> AsObservable() const { return Observable<T>(core_); }
  operator Observable<T>() const { return AsObservable(); }
  /// The subject as an observer, to feed it from another stream.
  ObserverPtr<T> AsObserver() const { return core_; }
  Disposable SubscribeObserver(ObserverPtr<T> observer) const { return core_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::SubjectCore<T>> core_;
};

}  // namespace engine::rx
