#pragma once
/// Timer and Interval on a TimeScheduler (scaled or unscaled time).
///
///   Timer(2s)             t=0 subscribe ... t=2: 0|
///   Timer(1s, 0.5s)       t=1: 0, t=1.5: 1, t=2: 2, ...
///   Interval(1s)          t=1: 0, t=2: 1, t=3: 2, ...
///
/// Due times are counted from the subscription on the scheduler's clock and
/// never drift: each period is added to the previous due time. When one frame
/// covers several periods (time scale 100), each is emitted in that frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

class TimerSink final : public SinkBase<int64_t>, public ITimerTarget {
 public:
  TimerSink(ObserverPtr<int64_t> down, std::shared_ptr<SchedulerCore> core, ClockKind kind,
            std::optional<double> period)
      : SinkBase<int64_t>(std::move(down)), timer_(std::move(core)), kind_(kind), period_(period) {}

  void Start(double dueSeconds) {
    timer_.Bind(SelfPtr<TimerSink>());
    timer_.Arm(kind_, timer_.Core().Now(kind_) + (dueSeconds > 0 ? dueSeconds : 0));
  }

  void OnTimer(double due) override {
    if (Done()) return;
    if (!period_) {
      EmitNext(0);
      EmitCompleted();
      return;
    }
    // Re-armed on the way out, also when a handler throws.
    struct Rearm {
      TimerSink& sink;
      double next;
      ~Rearm() {
        if (!sink.Done()) sink.timer_.Arm(sink.kind_, next);
      }
    } rearm{*this, due};
    const double now = timer_.Core().Now(kind_) + kTimeEpsilon;
    do {
      rearm.next += *period_;
      EmitNext(count_++);
    } while (!Done() && rearm.next <= now);
  }

 private:
  void OnEnd() override { timer_.Reset(); }

  TimerSlot timer_;
  ClockKind kind_;
  std::optional<double> period_;
  int64_t count_ = 0;
};

inline Observable<int64_t> MakeTimer(Duration due, std::optional<Duration> period, const TimeScheduler& scheduler) {
  if (period && period->Count() <= 0) throw std::invalid_argument("rx: a timer period must be positive");
  std::optional<double> periodSeconds;
  if (period) periodSeconds = period->Count();
  return MakeObservable<int64_t>(
      [core = scheduler.Core(), kind = ToClock(scheduler.Kind()), due = due.Count(), periodSeconds](
          ObserverPtr<int64_t> down) {
        auto sink = detail::MakeSink<TimerSink>(std::move(down), core, kind, periodSeconds);
        sink->Start(due);
        return Disposable(sink);
      });
}

}  // namespace detail

/// Emits 0 once `due` has passed, then completes.
inline Observable<int64_t> Timer(Duration due, const TimeScheduler& scheduler) {
  return detail::MakeTimer(due, std::nullopt, scheduler);
}

/// Emits 0 once `due` has passed, then 1, 2, ... every `period`.
inline Observable<int64_t> Timer(Duration due, Duration period, const TimeScheduler& scheduler) {
  return detail::MakeTimer(due, period, scheduler);
}

/// Emits 0, 1, 2, ... every `period`; the first after one period.
inline Observable<int64_t> Interval(Duration period, const TimeScheduler& scheduler) {
  return detail::MakeTimer(period, period, scheduler);
}

}  // namespace engine::rx
