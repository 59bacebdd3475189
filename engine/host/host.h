#pragma once
/// The one place that builds and tears down the layers a game runs on, in a
/// fixed order. Whoever runs frames (the application, the test bed, a tool)
/// makes one Host on the main thread and reaches every layer through it.
///
/// | built | layer                                   | torn down |
/// |-------|-----------------------------------------|-----------|
/// | 1     | `core::FrameLoop` (and its clocks)       | 7         |
/// | 2     | `tasks::Scheduler` (current for the thread) | 6      |
/// | 3     | `rx::MainThreadScheduler`                | 5         |
/// | 4     | `tween::TweenManager`                    | 4         |
/// | 5     | `scene::SceneManager`                    | 3         |
/// | 6     | the front end (render, audio), when one is attached | 1 |
/// | —     | the active scene (controllers, objects)  | 2         |
///
/// So each frame's Update runs, in this order: coroutines resumed by waits,
/// rx timers and per-frame streams, tweens, then the scene's behaviours and
/// animators; anything registered later runs after them. At teardown the
/// front end lets go first, then the active scene is unloaded (controllers'
/// Dispose, which cancels their waits, while every layer below still lives),
/// then the layers go in reverse order, the loop last.
///
/// Warning: main thread only; build and destroy hosts in stack order (the
/// tasks scheduler is the thread's current one from step 2 on).

#include <memory>

#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"

namespace engine {

namespace tasks { class Scheduler; }
namespace rx { class MainThreadScheduler; }
namespace tween { class TweenManager; }
namespace scene { class SceneManager; }

class Host;

/// What a front end (a window that draws the scene, an audio device)
/// implements to take part in the host's order.
class IFrontEnd {
 public:
  virtual ~IFrontEnd() = default;
  /// Called once every layer exists: register Input and Draw callbacks, set the
  /// screen size and the text measurer.
  virtual void Attach(Host& host) = 0;
  /// Called first at teardown, while every layer still lives: release them.
  virtual void Detach() = 0;
};

struct HostOptions {
  /// The wall clock and monotonic tick; the machine's clock when null.
  std::shared_ptr<core::ISystemClock> systemClock = nullptr;
  /// The device's time zone; UTC when null.
  std::shared_ptr<core::ITimeZone> timeZone = nullptr;
};

class Host {
 public:
  explicit Host(HostOptions options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  core::FrameLoop& Loop() { return *loop_; }
  core::Clocks& Clocks() { return loop_->GetClocks(); }
  tasks::Scheduler& Tasks() { return *tasks_; }
  rx::MainThreadScheduler& Rx() { return *rx_; }
  tween::TweenManager& Tweens() { return *tweens_; }
  scene::SceneManager& Scenes() { return *scenes_; }

  /// Step 6. One front end per host; a second is a programming error (std::logic_error).
  void AttachFrontEnd(std::unique_ptr<IFrontEnd> frontEnd);
  IFrontEnd* FrontEnd() const { return frontEnd_.get(); }

 private:
  std::unique_ptr<core::FrameLoop> loop_;
  std::unique_ptr<tasks::Scheduler> tasks_;
  std::unique_ptr<rx::MainThreadScheduler> rx_;
  std::unique_ptr<tween::TweenManager> tweens_;
  std::unique_ptr<scene::SceneManager> scenes_;
  std::unique_ptr<IFrontEnd> frontEnd_;
};

}  // namespace engine
