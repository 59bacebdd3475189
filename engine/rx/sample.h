#pragma once
/// Sample(sampler) / Sample(period, scheduler): at each tick of the sampler,
/// the latest source value if a new one came since the last tick. When the
/// source completes, the next tick gives its last waiting value and the
/// completion; when the sampler completes, so does the result (after any
/// waiting value).
///
///   source:          --1-2----3-------4--|
///   ticks:           -----t-----t--t-----t
///   Sample(ticks)    -----2-----3--------4|

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/timer.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

template <class T, class U>
class SampleSink final : public SinkBase<T> {
 public:
  using SinkBase<T>::SinkBase;

  void Start(const Observable<T>& source, const Observable<U>& sampler) {
    auto self = this->template SelfPtr<SampleSink>();
    this->Hold(source_, source.SubscribeObserver(MakeShared<IndexedObserver<SampleSink, T, 0>>(self)));
    if (this->Done()) return;
    this->Hold(sampler_, sampler.SubscribeObserver(MakeShared<IndexedObserver<SampleSink, U, 1>>(self)));
  }

  template <size_t I, class V>
  void OnInnerNext(const V& value) {
    if (this->Done()) return;
    if constexpr (I == 0) {
      latest_ = value;
    } else {
      Tick();
    }
  }
  template <size_t I>
  void OnInnerError(std::exception_ptr error) {
    this->EmitError(std::move(error));
  }
  template <size_t I>
  void OnInnerCompleted() {
    if constexpr (I == 0) {
      ending_ = true;
    } else {
      ending_ = true;
      Tick();
    }
  }

 private:
  void Tick() {
    if (latest_) {
      T value = std::move(*latest_);
      latest_.reset();
      this->EmitNext(value);
    }
    if (ending_) this->EmitCompleted();
  }
  void OnEnd() override {
    source_.Dispose();
    sampler_.Dispose();
  }

  std::optional<T> latest_;
  bool ending_ = false;
  Disposable source_;
  Disposable sampler_;
};

}  // namespace detail

template <class U>
struct SampleOp : detail::OperatorTag {
  Observable<U> sampler;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::MakeObservable<T>([source, sampler = sampler](ObserverPtr<T> down) {
      auto sink = detail::MakeSink<detail::SampleSink<T, U>>(std::move(down));
      sink->Start(source, sampler);
      return Disposable(sink);
    });
  }
};

template <ObservableLike S>
SampleOp<ValueOf<S>> Sample(const S& sampler) {
  return {{}, sampler.AsObservable()};
}

/// Samples every `period` on the scheduler's clock.
inline SampleOp<int64_t> Sample(Duration period, const TimeScheduler& scheduler) {
  return {{}, Interval(period, scheduler)};
}

}  // namespace engine::rx
