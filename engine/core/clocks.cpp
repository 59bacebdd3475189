/*
 * Reads the machine's wall and steady clocks and adds up frame time: Step advances the values held
 * for a frame, and Now picks one of them or the live monotonic clock by kind.
 */
#include "engine/core/clocks.h"
#include "engine/core/time_kind.h"

#include <chrono>

namespace engine::core {

int64_t RealSystemClock::UtcNowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t RealSystemClock::MonotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clocks::Clocks(std::shared_ptr<ISystemClock> system, std::shared_ptr<ITimeZone> zone)
    : system_(std::move(system)), zone_(zone ? std::move(zone) : std::make_shared<FixedTimeZone>()) {}

// A null zone becomes a zero offset, so zone_ can be dereferenced unchecked.
void Clocks::SetTimeZone(std::shared_ptr<ITimeZone> zone) {
  zone_ = zone ? std::move(zone) : std::make_shared<FixedTimeZone>();
}

// A negative delta counts as zero, though the frame is still counted. At scale 2, 0.5 seconds adds
// 1.0 to scaled time.
void Clocks::Step(double unscaledDeltaSeconds) {
  if (unscaledDeltaSeconds < 0) unscaledDeltaSeconds = 0;
  ++frameCount_;
  unscaledDelta_ = unscaledDeltaSeconds;
  unscaledTime_ += unscaledDeltaSeconds;
  delta_ = unscaledDeltaSeconds * timeScale_;
  time_ += delta_;
}

}  // namespace engine::core

namespace engine::core {

double Now(const Clocks& clocks, TimeKind kind) {
  switch (kind) {
    case TimeKind::Scaled: return clocks.Time();
    case TimeKind::Unscaled: return clocks.UnscaledTime();
    // Read live, so two calls in one frame can differ.
    case TimeKind::Real: return static_cast<double>(clocks.MonotonicMs()) / 1000.0;
  }
  return clocks.Time();
}

}  // namespace engine::core
