#pragma once
/// The start-up's watchdog: it only logs. A wait (the loading scene's
/// timeline, the loading menu, a step of the chain) that lasts more than
/// 10 s of real time writes one error naming the waiter and what it waits
/// for; it never answers, retries or skips. Real time, so a stopped game
/// clock cannot hide a stuck start-up. Its line says "unscaled time": on a
/// test bed that clock is virtual, one frame's length a loop turn, however
/// little real time the turns took.
///
/// | real time | what happens                                                |
/// |-----------|-------------------------------------------------------------|
/// | 0         | Watch(waiter, awaited): the count starts (any earlier wait  |
/// |           | is dropped)                                                  |
/// | paused    | the time does not count (a player reading a popup): the     |
/// |           | pause is read every quarter of a second                      |
/// | 10 s      | counted: the one error line                                  |
/// | any       | Stop(): nothing more is written                              |

#include <functional>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/director.h"
#include "foundations/controllers/abstract_controller.h"

namespace engine::rx {
class MainThreadScheduler;
}

namespace Startup {

/// Real seconds after which the watchdog logs a wait.
inline constexpr double kStartupWatchdogSeconds = 10.0;
/// How often a wait that may pause reads its pause.
inline constexpr double kStartupWatchdogPauseCheckSeconds = 0.25;

class StartupWatchdog {
 public:
  explicit StartupWatchdog(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : scheduler_(std::move(scheduler)) {}
  StartupWatchdog(const StartupWatchdog&) = delete;
  StartupWatchdog& operator=(const StartupWatchdog&) = delete;

  /// Watches a new wait instead of the current one. The time while `paused`
  /// holds (a player reading a popup) does not count towards the 10 s.
  void Watch(std::string waiter, std::string awaited, std::function<bool()> paused = {});
  void Stop() { timer_.Set(engine::rx::Disposable{}); }

  /// "[Startup] <waiter>: waited more than 10 s of unscaled time for <awaited>"
  static std::string Line(std::string_view waiter, std::string_view awaited);

 private:
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::SerialDisposable timer_;
  std::string line_;
  std::function<bool()> paused_;
  double counted_ = 0;
  bool logged_ = false;
};

/// Watches scene 0 from its start to its loading timeline's first stop, the
/// wait before the main scene (and so before the start-up chain).
class LoadingTimelineWatchdog final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Loading/Timeline", engine::scene::PlayableDirector>,
                                  engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<>;
  LoadingTimelineWatchdog(std::shared_ptr<engine::scene::PlayableDirector> timelineLoading,
                          std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : timelineLoading_(std::move(timelineLoading)), watchdog_(std::move(scheduler)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<engine::scene::PlayableDirector> timelineLoading_;
  StartupWatchdog watchdog_;
};

}  // namespace Startup
