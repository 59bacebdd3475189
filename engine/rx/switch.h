#pragma once
/// Switch(): over a stream of streams, the values of the newest inner stream;
/// a new inner stream ends the subscription to the previous one. Completes
/// when the outer stream and the current inner stream have completed.
///
///   outer:      --A--------B--------|
///   A:            --1--2--------3--      (3 is dropped: B came)
///   B:                       --4--|
///   Switch()    ----1--2-------4--------|

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class SwitchSink final : public Sink<Observable<T>, T> {
 public:
  using Sink<Observable<T>, T>::Sink;

  void OnNext(const Observable<T>& inner) override {
    if (this->Done()) return;
    const size_t id = ++latest_;
    hasInner_ = true;
    current_.Dispose();
    auto observer = MakeShared<IndexObserver<SwitchSink, T>>(this->template SelfPtr<SwitchSink>(), id);
    Disposable subscription = inner.SubscribeObserver(std::move(observer));
    // A newer inner stream may have arrived while this one was being subscribed.
    if (id == latest_) {
      this->Hold(current_, std::move(subscription));
    } else {
      subscription.Dispose();
    }
  }
  void OnCompleted() override {
    outerDone_ = true;
    if (!hasInner_) this->EmitCompleted();
  }
  void OnInnerNext(size_t id, const T& value) {
    if (!this->Done() && id == latest_) this->EmitNext(value);
  }
  void OnInnerError(size_t id, std::exception_ptr error) {
    if (id == latest_) this->EmitError(std::move(error));
  }
  void OnInnerCompleted(size_t id) {
    if (id != latest_) return;
    hasInner_ = false;
    if (outerDone_) this->EmitCompleted();
  }

 private:
  void OnEnd() override { current_.Dispose(); }

  size_t latest_ = 0;
  bool hasInner_ = false;
  bool outerDone_ = false;
  Disposable current_;
};

}  // namespace detail

struct SwitchOp : detail::OperatorTag {
  template <class T>
  Observable<T> operator()(const Observable<Observable<T>>& source) const {
    return detail::Lift<T>(
        source, [](ObserverPtr<T> down) { return detail::MakeSink<detail::SwitchSink<T>>(std::move(down)); });
  }
};

inline SwitchOp Switch() { return {}; }

}  // namespace engine::rx
