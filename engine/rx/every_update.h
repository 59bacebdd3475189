#pragma once
/// EveryUpdate and EveryLateUpdate: the frame count, once per frame, in the
/// Update (after the scheduler's timers) or LateUpdate phase. A subscription
/// made during a frame's pass starts with the next pass. Never completes.
///
///   frames:        1    2    3    4
///   EveryUpdate:   1----2----3----4----

#include <cstdint>
#include <memory>

#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"

namespace engine::rx {

inline Observable<int64_t> EveryUpdate(const MainThreadScheduler& scheduler) {
  return detail::MakeObservable<int64_t>([core = scheduler.Core()](ObserverPtr<int64_t> observer) {
    return core->UpdateObservers().Add(std::move(observer));
  });
}

inline Observable<int64_t> EveryLateUpdate(const MainThreadScheduler& scheduler) {
  return detail::MakeObservable<int64_t>([core = scheduler.Core()](ObserverPtr<int64_t> observer) {
    return core->LateUpdateObservers().Add(std::move(observer));
  });
}

}  // namespace engine::rx
