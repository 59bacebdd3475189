/*
 * Steps a frame loop and its fake wall clock together in virtual time. RunFrames and Advance both
 * go through Tick, which moves the clock before the loop and carries fractions of a millisecond to
 * the next frame.
 */
#include "engine/testing/test_loop.h"

#include <cmath>
#include <random>
#include <stdexcept>

namespace engine::testing {

// clock_ is declared before loop_, so it exists when the loop is given it.
TestLoop::TestLoop(double frameSeconds)
    : clock_(std::make_shared<core::FakeSystemClock>()),
      loop_(std::make_unique<core::FrameLoop>(clock_)),
      frameSeconds_(frameSeconds) {}

void TestLoop::Tick(double unscaledSeconds) {
  // The wall clock moves by whole milliseconds; keep the remainder so long runs do not drift.
  const double ms = unscaledSeconds * 1000.0 + msCarry_;
  const auto whole = static_cast<int64_t>(std::floor(ms));
  msCarry_ = ms - static_cast<double>(whole);
  clock_->AdvanceMs(whole);
  loop_->Tick(unscaledSeconds);
}

void TestLoop::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Tick(frameSeconds_);
}

void TestLoop::Advance(double seconds, TimeKind kind) {
  if (seconds <= 0) return;
  auto& clocks = Clocks();
  if (kind == TimeKind::Unscaled) {
    const double target = clocks.UnscaledTime() + seconds;
    while (target - clocks.UnscaledTime() > 1e-12) Tick(std::min(frameSeconds_, target - clocks.UnscaledTime()));
    return;
  }
  // Frame lengths are unscaled, so the scaled remainder is divided by this: at scale 2, 0.02 s
  // left takes one 0.01 s frame.
  const double scale = clocks.TimeScale();
  if (scale <= 0) throw std::logic_error("TestLoop::Advance: scaled time cannot advance at time scale 0");
  const double target = clocks.Time() + seconds;
  while (target - clocks.Time() > 1e-12) Tick(std::min(frameSeconds_, (target - clocks.Time()) / scale));
}

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("velmora-test-" + std::to_string(rd()) + std::to_string(rd()));
    // False means the name is taken, and the loop tries another.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::testing
