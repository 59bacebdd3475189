#pragma once
/// The one test bed: the engine's Host on a fake clock, stepped in virtual
/// time, with what tests of every layer need beside it. Nothing sleeps or
/// reads the real clock (except RunUntil's short yields, for real worker I/O).
///
/// | offers | how |
/// |--------|-----|
/// | the layers | `Loop()`, `Clocks()`, `Tasks()`, `Rx()`, `Tweens()`, `Scenes()`, `GetHost()`, in the Host's order |
/// | the layers to inject | `SharedClocks()`, `SharedTasks()`, `SharedRx()`, `SharedTweens()`, `SharedScenes()` |
/// | frame stepping | `RunFrames(n)`, `Tick(seconds)`, `RunUntil(done)` |
/// | time | `Advance(seconds, kind)`: scaled, unscaled or real time, the last frame shortened to land exactly |
/// | the wall clock | `SystemClock()`: moves with every frame; move it alone to simulate a pause |
/// | a data folder | `DataFolder()`: made at first use, removed with the bed |
/// | preferences | `Preferences()`: in memory, with saved and live values |
/// | the log | `Log()`: captures from its first call to the end of the bed |
/// | scenes | `Load(build, install)` (at once), `GetInput()` |

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/time_kind.h"
#include "engine/host/host.h"
#include "engine/io/memory_preferences.h"
#include "engine/rx/scheduler.h"
#include "engine/testing/borrow.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing {

using core::TimeKind;

/// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct TestBedOptions {
  /// The unscaled length of every frame.
  double frameSeconds = 1.0 / 60.0;
  int screenWidth = 1080;
  int screenHeight = 1920;
  /// Where the wall clock starts (2026-01-01T00:00:00Z).
  int64_t utcNowMs = 1767225600000;
  /// The device's time zone; UTC when null.
  std::shared_ptr<core::ITimeZone> timeZone = nullptr;
};

class TestBed {
 public:
  explicit TestBed(double frameSeconds = 1.0 / 60.0);
  explicit TestBed(TestBedOptions options);
  ~TestBed();
  TestBed(const TestBed&) = delete;
  TestBed& operator=(const TestBed&) = delete;

  Host& GetHost() { return *host_; }
  core::FrameLoop& Loop() { return host_->Loop(); }
  core::Clocks& Clocks() { return host_->Clocks(); }
  tasks::Scheduler& Tasks() { return host_->Tasks(); }
  rx::MainThreadScheduler& Rx() { return host_->Rx(); }
  tween::TweenManager& Tweens() { return host_->Tweens(); }
  scene::SceneManager& Scenes() { return host_->Scenes(); }
  core::FakeSystemClock& SystemClock() { return *clock_; }

  /// The layers as the shared pointers services are given.
  /// Warning: they do not own; the bed must outlive whatever holds them.
  std::shared_ptr<core::Clocks> SharedClocks() { return Borrow(Clocks()); }
  std::shared_ptr<tasks::Scheduler> SharedTasks() { return Borrow(Tasks()); }
  std::shared_ptr<rx::MainThreadScheduler> SharedRx() { return Borrow(Rx()); }
  std::shared_ptr<tween::TweenManager> SharedTweens() { return Borrow(Tweens()); }
  std::shared_ptr<scene::SceneManager> SharedScenes() { return Borrow(Scenes()); }
  double FrameSeconds() const { return frameSeconds_; }

  /// Runs n frames of FrameSeconds() each; the wall clock moves with them.
  void RunFrames(int n = 1);
  /// One frame of an exact unscaled length.
  void Tick(double unscaledSeconds);
  /// Runs frames until `seconds` of the given clock have passed, the last
  /// frame shortened so the clock lands exactly (real time lands on the
  /// millisecond). Scaled time at time scale 0 cannot advance: that is a
  /// programming error (std::logic_error).
  void Advance(core::Seconds seconds, TimeKind kind = TimeKind::Scaled);
  /// Runs frames until `done()` holds, checking before each frame; true when it
  /// held within `maxFrames`. Between frames the thread yields `pause` of real
  /// time so worker threads can finish real I/O; virtual time moves one frame
  /// per iteration.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000,
                std::chrono::microseconds pause = std::chrono::microseconds(500));

  /// A folder of the bed's own, made at the first call.
  const std::filesystem::path& DataFolder();
  /// In-memory preferences, made at the first call (shared, to inject).
  const std::shared_ptr<io::MemoryPreferences>& Preferences();
  /// The log, captured from the first call until the bed ends.
  core::CapturingLogSink& Log();

  /// Replaces the active scene at once (LoadSceneNow) and returns it.
  scene::Scene& Load(std::function<void(scene::SceneBuilder&)> build,
                     std::function<void(di::Container&)> install = {}, std::string name = "Test");
  scene::Input& GetInput();

 private:
  std::shared_ptr<core::FakeSystemClock> clock_;
  double frameSeconds_;
  double msCarry_ = 0;
  std::unique_ptr<core::ScopedLogCapture> log_;
  std::unique_ptr<TempDir> dataFolder_;
  std::shared_ptr<io::MemoryPreferences> preferences_;
  std::unique_ptr<Host> host_;  // last: ends first, while the rest still lives
};

}  // namespace engine::testing
