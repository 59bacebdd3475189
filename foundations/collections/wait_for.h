#pragma once
/// Shared wait objects for suspended routines (WaitFor): one timed wait per
/// duration, cached for the life of the process, and one end-of-frame and one
/// fixed-step wait. A wait object is a reusable description: every
/// `co_await` on it (from any number of coroutines) starts a fresh wait on the
/// thread's current scheduler, so waiting allocates nothing after the first
/// request for a duration.
///
///   co_await WaitFor::Seconds(0.5f);                  // scaled game time
///   co_await WaitFor::Seconds(0.5f).Wait(Token());    // cancellable
///
/// | wait        | ends (begun in Update of frame N)                           |
/// |-------------|-------------------------------------------------------------|
/// | Seconds(s)  | first Update, never in frame N, whose scaled time reached +s |
/// | EndOfFrame  | EndOfFrame of N                                              |
/// | FixedStep   | Update of N+1 (the engine has no fixed time step; one frame stands in for it) |
///
/// Main thread only; nothing is guarded. Durations are looked up by exact
/// float equality (all NaNs share one entry, so a NaN cannot grow the cache).

#include "engine/tasks/cancellation.h"
#include "engine/tasks/waits.h"

namespace Common {

/// The engine's timed wait for one duration of scaled game time.
class TimedWait {
 public:
  explicit TimedWait(float seconds) : seconds_(seconds) {}
  float Seconds() const noexcept { return seconds_; }
  engine::tasks::DelayAwaiter Wait(engine::tasks::CancellationToken token = engine::tasks::CancellationScope::Current()) const {
    return engine::tasks::Delay(seconds_, std::move(token));
  }
  engine::tasks::DelayAwaiter operator co_await() const { return Wait(); }

 private:
  float seconds_;
};

/// The engine's wait until the end of the current frame.
class EndOfFrameWait {
 public:
  engine::tasks::YieldAwaiter Wait(engine::tasks::CancellationToken token = engine::tasks::CancellationScope::Current()) const {
    return engine::tasks::WaitForEndOfFrame(std::move(token));
  }
  engine::tasks::YieldAwaiter operator co_await() const { return Wait(); }
};

/// The engine's wait until the next fixed time step (the next frame's Update).
class FixedStepWait {
 public:
  engine::tasks::FrameAwaiter Wait(engine::tasks::CancellationToken token = engine::tasks::CancellationScope::Current()) const {
    return engine::tasks::NextFrame(std::move(token));
  }
  engine::tasks::FrameAwaiter operator co_await() const { return Wait(); }
};

class WaitFor {
 public:
  WaitFor() = delete;

  /// The cached wait for exactly `seconds`; the same object at every call for
  /// an equal duration. The cache starts with room for 100 and never shrinks.
  static const TimedWait& Seconds(float seconds);
  static const EndOfFrameWait& EndOfFrame();
  static const FixedStepWait& FixedStep();
};

}  // namespace Common
