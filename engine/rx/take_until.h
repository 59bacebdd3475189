/*
 * Passes the source through until a second stream ends it. One sink observes both streams through
 * indexed observers, 0 for the source and 1 for `other`, and the index picks the reaction at
 * compile time. Start must run after the sink is made, since both observers need a pointer to it.
 */
#pragma once
/// TakeUntil(other): the source's values until `other` emits, then completion.
/// `other` is subscribed first; its completion without a value changes
/// nothing, its error ends the stream.
///
///   source:            --1--2--3--4--
///   other:             --------x--
///   TakeUntil(other)   --1--2--|

#include <exception>
#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T, class U>
class TakeUntilSink final : public SinkBase<T> {
 public:
  using SinkBase<T>::SinkBase;

  void Start(const Observable<T>& source, const Observable<U>& other) {
    auto self = this->template SelfPtr<TakeUntilSink>();
    this->Hold(other_, other.SubscribeObserver(MakeShared<IndexedObserver<TakeUntilSink, U, 1>>(self)));
    // When `other` emits or fails while being subscribed, the stream is already over and the
    // source is not subscribed at all.
    if (this->Done()) return;
    this->Hold(source_, source.SubscribeObserver(MakeShared<IndexedObserver<TakeUntilSink, T, 0>>(self)));
  }

  template <size_t I, class V>
  void OnInnerNext(const V& value) {
    if (this->Done()) return;
    if constexpr (I == 0) {
      this->EmitNext(value);
    } else {
      this->EmitCompleted();
    }
  }
  template <size_t I>
  void OnInnerError(std::exception_ptr error) {
    this->EmitError(std::move(error));
  }
  template <size_t I>
  void OnInnerCompleted() {
    if constexpr (I == 0) {
      this->EmitCompleted();
    } else {
      // Only this subscription is let go; the source runs on. If `other` completes during its own
      // subscription, other_ is still empty here.
      other_.Dispose();
    }
  }

 private:
  // Whichever side ended the stream, both subscriptions are released.
  void OnEnd() override {
    source_.Dispose();
    other_.Dispose();
  }

  Disposable source_;
  Disposable other_;
};

}  // namespace detail

template <class U>
struct TakeUntilOp : detail::OperatorTag {
  Observable<U> other;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::MakeObservable<T>([source, other = other](ObserverPtr<T> down) {
      auto sink = detail::MakeSink<detail::TakeUntilSink<T, U>>(std::move(down));
      sink->Start(source, other);
      return Disposable(sink);
    });
  }
};

template <ObservableLike S>
TakeUntilOp<ValueOf<S>> TakeUntil(const S& other) {
  return {{}, other.AsObservable()};
}

}  // namespace engine::rx
