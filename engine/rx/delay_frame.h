#pragma once
/// DelayFrame(n, scheduler): every value, and the completion, n frames later,
/// in the Update phase. A value emitted in frame N passes in frame N+n;
/// DelayFrame(0) passes at the next rx update pass (frame N's own Update when
/// it has not run yet, else frame N+1's). An error passes at once.
///
///   frames:           1    2    3    4
///   source:           a---------b--|
///   DelayFrame(1)     -----a---------b--|

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/rx/detail/delay_sink.h"
#include "engine/rx/scheduler.h"

namespace engine::rx {

namespace detail {

struct DueInFrames {
  int64_t frames;
  double operator()(SchedulerCore& core) const {
    return static_cast<double>(std::max(core.FrameCount() + frames, core.NextPassFrame()));
  }
};

}  // namespace detail

struct DelayFrameOp : detail::OperatorTag {
  int64_t frames;
  std::shared_ptr<detail::SchedulerCore> core;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::Lift<T>(source, [core = core, frames = frames](ObserverPtr<T> down) {
      auto sink = detail::MakeSink<detail::DelaySink<T, detail::DueInFrames>>(
          std::move(down), core, detail::ClockKind::Frames, detail::DueInFrames{frames});
      sink->Bind();
      return sink;
    });
  }
};

inline DelayFrameOp DelayFrame(int64_t frames, const MainThreadScheduler& scheduler) {
  return {{}, frames < 0 ? 0 : frames, scheduler.Core()};
}

}  // namespace engine::rx
