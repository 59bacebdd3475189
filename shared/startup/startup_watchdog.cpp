/*
 * Logs one error when a wait outlasts 10 s on the scheduler's real clock. Watch first resets the
 * line and the counters, then replaces the subscription in timer_, which drops any earlier wait.
 * Without a pause predicate a single 10 s timer is enough; with one, a repeating tick adds up the
 * unpaused time.
 */
#include "shared/startup/startup_watchdog.h"

#include "engine/core/log.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/timer.h"

namespace Startup {

std::string StartupWatchdog::Line(std::string_view waiter, std::string_view awaited) {
  return "[Startup] " + std::string(waiter) + ": waited more than 10 s of unscaled time for " + std::string(awaited);
}

void StartupWatchdog::Watch(std::string waiter, std::string awaited, std::function<bool()> paused) {
  line_ = Line(waiter, awaited);
  paused_ = std::move(paused);
  counted_ = 0;
  logged_ = false;
  if (!paused_) {
    timer_.Set(engine::rx::Timer(kStartupWatchdogSeconds, scheduler_->Real()).Subscribe([this](int64_t) {
      engine::core::Log::Error(line_);
    }));
    return;
  }
  // A quarter of a second at a time: a pause that ended just before the 10 s
  // must not be counted as waiting either.
  constexpr double tick = kStartupWatchdogPauseCheckSeconds;
  timer_.Set(engine::rx::Timer(tick, tick, scheduler_->Real()).Subscribe([this](int64_t) {
    if (logged_ || paused_()) return;
    counted_ += tick;
    // Half a tick of slack absorbs rounding in the sum: after 39 unpaused ticks 9.75 + 0.125 is
    // still under 10, and the 40th gives 10.125 and logs.
    if (counted_ + tick / 2 < kStartupWatchdogSeconds) return;
    engine::core::Log::Error(line_);
    logged_ = true;
  }));
}

void LoadingTimelineWatchdog::InitializeController() {
  watchdog_.Watch("loading scene", "the loading timeline to stop");
  Disposable.Add(timelineLoading_->Stopped().Subscribe([this](engine::scene::PlayableDirector*) { watchdog_.Stop(); }));
  Disposable.Add(engine::rx::Disposable::Create([this] { watchdog_.Stop(); }));
}

}  // namespace Startup
