#pragma once
/// Throttle(span, scheduler): a value passes once `span` has gone by without
/// a newer one; each new value restarts the wait. On completion a waiting
/// value passes at once, then the completion. (Also known as debounce.)
///
///   source:            --1-2-3--------4-----|
///   Throttle(span)     ------------3--------4|      (3: span after 3; 4 flushed)

#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

template <class T>
class ThrottleSink final : public Sink<T>, public ITimerTarget {
 public:
  ThrottleSink(ObserverPtr<T> down, const TimeScheduler& scheduler, double span)
      : Sink<T>(std::move(down)), timer_(scheduler.Core()), clock_(ToClock(scheduler.Kind())), span_(span) {}

  void Bind() { timer_.Bind(this->template SelfPtr<ThrottleSink>()); }

  void OnNext(const T& value) override {
    if (this->Done()) return;
    latest_ = value;
    timer_.Arm(clock_, timer_.Core().Now(clock_) + span_);
  }
  void OnCompleted() override {
    if (this->Done()) return;
    timer_.Disarm();
    if (latest_) {
      T value = std::move(*latest_);
      latest_.reset();
      this->EmitNext(value);
    }
    this->EmitCompleted();
  }
  void OnTimer(double) override {
    if (this->Done() || !latest_) return;
    T value = std::move(*latest_);
    latest_.reset();
    this->EmitNext(value);
  }

 private:
  void OnEnd() override {
    timer_.Reset();
    latest_.reset();
  }

  TimerSlot timer_;
  ClockKind clock_;
  double span_;
  std::optional<T> latest_;
};

}  // namespace detail

struct ThrottleOp : detail::OperatorTag {
  Duration span;
  TimeScheduler scheduler;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [scheduler = scheduler, span = span.Count()](ObserverPtr<T> down) {
      auto sink = detail::MakeSink<detail::ThrottleSink<T>>(std::move(down), scheduler, span);
      sink->Bind();
      return sink;
    });
  }
};

inline ThrottleOp Throttle(Duration span, const TimeScheduler& scheduler) { return {{}, span, scheduler}; }

}  // namespace engine::rx
