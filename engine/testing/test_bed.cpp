/*
 * Builds a Host on a fake clock and drives both from Tick, the single step that RunFrames, Advance
 * and RunUntil all come down to. Tick moves the wall clock and then the frame loop, so the two
 * keep pace. The data folder, preferences and log capture are created on first request and kept
 * for later calls.
 */
#include "engine/testing/test_bed.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/io/memory_preferences.h"
#include "engine/scene/scene_manager.h"

namespace engine::testing {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("velmora-test-" + std::to_string(rd()) + std::to_string(rd()));
    // create_directory returns false when the folder already exists, so a name clash draws new
    // random numbers instead of sharing a folder.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing a filesystem error, which must
  // not leave a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestBed::TestBed(double frameSeconds) : TestBed(TestBedOptions{.frameSeconds = frameSeconds}) {}

TestBed::TestBed(TestBedOptions options)
    : clock_(std::make_shared<core::FakeSystemClock>(options.utcNowMs)), frameSeconds_(options.frameSeconds) {
  host_ = std::make_unique<Host>(HostOptions{.systemClock = clock_, .timeZone = std::move(options.timeZone)});
  host_->Scenes().GetScreen().SetSize(options.screenWidth, options.screenHeight);
}

TestBed::~TestBed() { host_.reset(); }

void TestBed::Tick(double unscaledSeconds) {
  // The wall clock moves by whole milliseconds; keep the remainder so long runs do not drift.
  const double ms = unscaledSeconds * 1000.0 + msCarry_;
  // At 1/60 s a frame is 16.67 ms: the first moves the clock by 16 and carries 0.67, the second
  // has 17.33 and moves it by 17.
  const auto whole = static_cast<int64_t>(std::floor(ms));
  msCarry_ = ms - static_cast<double>(whole);
  // The wall clock moves first, so code run by the frame already sees the new time.
  clock_->AdvanceMs(whole);
  Loop().Tick(unscaledSeconds);
}

void TestBed::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Tick(frameSeconds_);
}

void TestBed::Advance(core::Seconds span, TimeKind kind) {
  const double seconds = span.Count();
  if (seconds <= 0) return;
  auto& clocks = Clocks();
  switch (kind) {
    case TimeKind::Unscaled: {
      const double target = clocks.UnscaledTime() + seconds;
      while (target - clocks.UnscaledTime() > 1e-12) Tick(std::min(frameSeconds_, target - clocks.UnscaledTime()));
      return;
    }
    case TimeKind::Real: {
      // The span is rounded to whole milliseconds: 0.0166 s becomes 17 ms, and anything under half
      // a millisecond runs no frame.
      const int64_t target = clocks.MonotonicMs() + static_cast<int64_t>(std::llround(seconds * 1000.0));
      while (clocks.MonotonicMs() < target) {
        Tick(std::min(frameSeconds_, static_cast<double>(target - clocks.MonotonicMs()) / 1000.0));
      }
      return;
    }
    case TimeKind::Scaled: {
      // Dividing by the scale turns the scaled time left into a frame length: at scale 0.5, 0.005
      // s left needs a 0.01 s frame. The scale is read once, before the first frame.
      const double scale = clocks.TimeScale();
      if (scale <= 0) throw std::logic_error("TestBed::Advance: scaled time cannot advance at time scale 0");
      const double target = clocks.Time() + seconds;
      while (target - clocks.Time() > 1e-12) Tick(std::min(frameSeconds_, (target - clocks.Time()) / scale));
      return;
    }
  }
}

bool TestBed::RunUntil(const std::function<bool()>& done, int maxFrames, std::chrono::microseconds pause) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    RunFrames(1);
    // The condition can run twice per frame, so it should have no side effects; the check here
    // skips the sleep once it holds.
    if (!done() && pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  // Catches a condition met by the very last frame, and is the only check when maxFrames is 0.
  return done();
}

const std::filesystem::path& TestBed::DataFolder() {
  if (!dataFolder_) dataFolder_ = std::make_unique<TempDir>();
  return dataFolder_->Path();
}

const std::shared_ptr<io::MemoryPreferences>& TestBed::Preferences() {
  if (!preferences_) preferences_ = std::make_shared<io::MemoryPreferences>();
  return preferences_;
}

core::CapturingLogSink& TestBed::Log() {
  if (!log_) log_ = std::make_unique<core::ScopedLogCapture>();
  return log_->Sink();
}

scene::Scene& TestBed::Load(std::function<void(scene::SceneBuilder&)> build, std::function<void(di::Container&)> install,
                            std::string name) {
  return Scenes().LoadSceneNow({std::move(name), std::move(build), std::move(install)});
}

scene::Input& TestBed::GetInput() { return Scenes().GetInput(); }

}  // namespace engine::testing
