#pragma once
/// The one vocabulary of time for every layer that waits or animates (rx,
/// tasks, tween, scene): which clock a span is counted on, and the seconds
/// type every time span is given in.
///
/// | kind       | counts                                   | at time scale 0 | while the app is paused |
/// |------------|------------------------------------------|-----------------|-------------------------|
/// | `Scaled`   | `Clocks::Time()` (game time)             | stands still    | stands still            |
/// | `Unscaled` | `Clocks::UnscaledTime()` (frame time)    | runs            | stands still            |
/// | `Real`     | `Clocks::MonotonicMs()` (the device tick) | runs            | runs; ends at the next frame |
///
/// Every wait ends at a frame boundary, whichever clock it counts.

#include <chrono>
#include <cstdint>

namespace engine::core {

enum class TimeKind : uint8_t { Scaled, Unscaled, Real };

/// Seconds on the clock of a TimeKind, as of the current frame.
class Clocks;
double Now(const Clocks& clocks, TimeKind kind);

/// A time span in seconds. Converts implicitly from a number (`Delay(0.5)`,
/// `Throttle(1, ...)`) and from any std::chrono duration (`250ms`), so every
/// layer takes the same argument the same way.
class Seconds {
 public:
  constexpr Seconds() = default;
  constexpr Seconds(double seconds) : value_(seconds) {}  // NOLINT: implicit on purpose
  template <class Rep, class Period>
  constexpr Seconds(std::chrono::duration<Rep, Period> span)  // NOLINT: implicit on purpose
      : value_(std::chrono::duration<double>(span).count()) {}

  constexpr double Count() const { return value_; }
  constexpr std::chrono::duration<double> Chrono() const { return std::chrono::duration<double>(value_); }

  friend constexpr bool operator==(Seconds, Seconds) = default;
  friend constexpr auto operator<=>(Seconds, Seconds) = default;
  friend constexpr Seconds operator+(Seconds a, Seconds b) { return a.value_ + b.value_; }
  friend constexpr Seconds operator-(Seconds a, Seconds b) { return a.value_ - b.value_; }
  friend constexpr Seconds operator*(Seconds a, double k) { return a.value_ * k; }

 private:
  double value_ = 0;
};

}  // namespace engine::core
