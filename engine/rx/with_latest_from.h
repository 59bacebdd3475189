#pragma once
/// WithLatestFrom(other[, f]): each source value with the latest value of
/// `other` (as a tuple, or passed to `f`); source values that come before
/// `other` has one are dropped. `other` is subscribed first, so one that holds
/// a value (a property, a replay) has it ready. Ends with the source; the
/// completion of `other` changes nothing, its error ends the stream.
///
///   source:                 --1-----2--3--|
///   other:                  -----x--------y--
///   WithLatestFrom(other)   --------2x-3x-|

#include <exception>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/rx/combine_latest.h"
#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T, class U, class R, class F>
class WithLatestFromSink final : public SinkBase<R> {
 public:
  WithLatestFromSink(ObserverPtr<R> down, F f) : SinkBase<R>(std::move(down)), f_(std::move(f)) {}

  void Start(const Observable<T>& source, const Observable<U>& other) {
    auto self = this->template SelfPtr<WithLatestFromSink>();
    this->Hold(other_, other.SubscribeObserver(MakeShared<IndexedObserver<WithLatestFromSink, U, 1>>(self)));
    if (this->Done()) return;
    this->Hold(source_, source.SubscribeObserver(MakeShared<IndexedObserver<WithLatestFromSink, T, 0>>(self)));
  }

  template <size_t I, class V>
  void OnInnerNext(const V& value) {
    if (this->Done()) return;
    if constexpr (I == 1) {
      latest_ = value;
    } else {
      if (!latest_) return;
      auto out = this->Try([&] { return f_(value, static_cast<const U&>(*latest_)); });
      if (out) this->EmitNext(*out);
    }
  }
  template <size_t I>
  void OnInnerError(std::exception_ptr error) {
    this->EmitError(std::move(error));
  }
  template <size_t I>
  void OnInnerCompleted() {
    if constexpr (I == 0) this->EmitCompleted();
  }

 private:
  void OnEnd() override {
    source_.Dispose();
    other_.Dispose();
  }

  F f_;
  std::optional<U> latest_;
  Disposable source_;
  Disposable other_;
};

}  // namespace detail

template <class U, class F>
struct WithLatestFromOp : detail::OperatorTag {
  Observable<U> other;
  F f;

  template <class T>
  auto operator()(const Observable<T>& source) const {
    using R = std::decay_t<std::invoke_result_t<const F&, const T&, const U&>>;
    return detail::MakeObservable<R>([source, other = other, f = f](ObserverPtr<R> down) {
      auto sink = detail::MakeSink<detail::WithLatestFromSink<T, U, R, F>>(std::move(down), f);
      sink->Start(source, other);
      return Disposable(sink);
    });
  }
};

template <ObservableLike S, class F>
WithLatestFromOp<ValueOf<S>, std::decay_t<F>> WithLatestFrom(const S& other, F&& f) {
  return {{}, other.AsObservable(), std::forward<F>(f)};
}

template <ObservableLike S>
WithLatestFromOp<ValueOf<S>, detail::MakeTuple> WithLatestFrom(const S& other) {
  return {{}, other.AsObservable(), {}};
}

}  // namespace engine::rx
