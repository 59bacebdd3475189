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
  Arm();
}

void StartupWatchdog::Arm() {
  timer_.Set(engine::rx::Timer(kStartupWatchdogSeconds, scheduler_->Real()).Subscribe([this](int64_t) {
    if (paused_ && paused_()) {
      Arm();
      return;
    }
    engine::core::Log::Error(line_);
  }));
}

void LoadingTimelineWatchdog::InitializeController() {
  watchdog_.Watch("loading scene", "the loading timeline to stop");
  Disposable.Add(timelineLoading_->Stopped().Subscribe([this](engine::scene::PlayableDirector*) { watchdog_.Stop(); }));
  Disposable.Add(engine::rx::Disposable::Create([this] { watchdog_.Stop(); }));
}

}  // namespace Startup
