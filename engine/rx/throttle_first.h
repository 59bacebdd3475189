#pragma once
/// ThrottleFirst(span, scheduler): a value passes, then the others are
/// dropped until `span` has gone by on the scheduler's clock; a value that
/// arrives exactly at the end of the span passes.
///
///   source:               --1-2-3------4-5--|
///   ThrottleFirst(span)   --1----------4----|     (span covers 2 and 3, then 5)

#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/types.h"

namespace engine::rx {

namespace detail {

template <class T>
class ThrottleFirstSink final : public Sink<T> {
 public:
  ThrottleFirstSink(ObserverPtr<T> down, TimeScheduler scheduler, double span)
      : Sink<T>(std::move(down)), scheduler_(std::move(scheduler)), span_(span) {}

  void OnNext(const T& value) override {
    if (this->Done()) return;
    const double now = scheduler_.Now();
    if (openAt_ && now + kTimeEpsilon < *openAt_) return;
    openAt_ = now + span_;
    this->EmitNext(value);
  }

 private:
  TimeScheduler scheduler_;
  double span_;
  std::optional<double> openAt_;
};

}  // namespace detail

struct ThrottleFirstOp : detail::OperatorTag {
  Duration span;
  TimeScheduler scheduler;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [scheduler = scheduler, span = span.Count()](ObserverPtr<T> down) {
      return detail::MakeSink<detail::ThrottleFirstSink<T>>(std::move(down), scheduler, span);
    });
  }
};

inline ThrottleFirstOp ThrottleFirst(Duration span, const TimeScheduler& scheduler) { return {{}, span, scheduler}; }

}  // namespace engine::rx
