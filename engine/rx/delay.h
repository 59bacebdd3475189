#pragma once
/// Delay(span, scheduler): every value, and the completion, `span` later on
/// the scheduler's clock (scaled or unscaled time); an error passes at once.
/// Values that fall due in the same frame pass in that frame, in order.
///
///   source:        --1--2-----|
///   Delay(span)    ------1--2-----|
///
/// Main thread only: put ObserveOnMainThread before it for a worker's values.

#include <memory>
#include <utility>

#include "engine/rx/detail/delay_sink.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

struct DueAfter {
  ClockKind clock;
  double span;
  double operator()(SchedulerCore& core) const { return core.Now(clock) + span; }
};

}  // namespace detail

struct DelayOp : detail::OperatorTag {
  Duration span;
  TimeScheduler scheduler;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    const detail::ClockKind clock = detail::ToClock(scheduler.Kind());
    const double seconds = span.Count() > 0 ? span.Count() : 0;
    return detail::Lift<T>(source, [core = scheduler.Core(), clock, seconds](ObserverPtr<T> down) {
      auto sink = detail::MakeSink<detail::DelaySink<T, detail::DueAfter>>(std::move(down), core, clock,
                                                                           detail::DueAfter{clock, seconds});
      sink->Bind();
      return sink;
    });
  }
};

inline DelayOp Delay(Duration span, const TimeScheduler& scheduler) { return {{}, span, scheduler}; }

}  // namespace engine::rx
