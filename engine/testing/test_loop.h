#pragma once
/// Virtual-time harness for tests: a frame loop on a fake clock, stepped by
/// frames or by seconds of scaled or unscaled time, with a temporary data folder.

#include <filesystem>
#include <memory>

#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"

namespace engine::testing {

enum class TimeKind { Scaled, Unscaled };

class TestLoop {
 public:
  /// `frameSeconds` is the unscaled length of every frame (1/60 s by default).
  explicit TestLoop(double frameSeconds = 1.0 / 60.0);

  core::FrameLoop& Loop() { return *loop_; }
  core::Clocks& Clocks() { return loop_->GetClocks(); }
  core::FakeSystemClock& SystemClock() { return *clock_; }
  double FrameSeconds() const { return frameSeconds_; }

  /// Runs n frames of FrameSeconds() each; the wall clock moves with them.
  void RunFrames(int n = 1);
  /// Runs frames until `seconds` of the given time kind have passed, the last
  /// frame shortened so the clock lands exactly. Scaled time at time scale 0
  /// cannot advance: that is a programming error (std::logic_error).
  void Advance(double seconds, TimeKind kind = TimeKind::Scaled);
  /// One frame of an exact unscaled length.
  void Tick(double unscaledSeconds);

 private:
  std::shared_ptr<core::FakeSystemClock> clock_;
  std::unique_ptr<core::FrameLoop> loop_;
  double frameSeconds_;
  double msCarry_ = 0;
};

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

}  // namespace engine::testing
