#pragma once
/// The clocks every part of the game reads: frame count, unscaled and scaled
/// time, the wall clock in UTC with the device's time zone, and a monotonic
/// millisecond tick. All of them are injected so tests step time exactly.
///
/// Frame N: the frame loop calls Step() once, after input and before dispatch;
/// every reader inside frame N sees the same values.

#include <cstdint>
#include <memory>
#include <string>

namespace engine::core {

/// Source of real time: the device's UTC wall clock and a monotonic tick.
class ISystemClock {
 public:
  virtual ~ISystemClock() = default;
  /// Milliseconds since 1970-01-01T00:00:00Z.
  virtual int64_t UtcNowMs() const = 0;
  /// Monotonic milliseconds (the system's tick count); only differences matter.
  virtual int64_t MonotonicMs() const = 0;
};

/// The real clock of the machine.
class RealSystemClock final : public ISystemClock {
 public:
  int64_t UtcNowMs() const override;
  int64_t MonotonicMs() const override;
};

/// A clock tests set and advance by hand; the monotonic tick moves with it.
class FakeSystemClock final : public ISystemClock {
 public:
  explicit FakeSystemClock(int64_t utcNowMs = 1767225600000 /* 2026-01-01T00:00:00Z */) : utcMs_(utcNowMs) {}
  int64_t UtcNowMs() const override { return utcMs_; }
  int64_t MonotonicMs() const override { return monotonicMs_; }
  void SetUtcNowMs(int64_t ms) { utcMs_ = ms; }
  /// Moves the wall clock and the monotonic tick forward together.
  void AdvanceMs(int64_t ms) {
    utcMs_ += ms;
    monotonicMs_ += ms;
  }

 private:
  int64_t utcMs_;
  int64_t monotonicMs_ = 0;
};

/// The device's time zone: its offset from UTC at a given instant.
class ITimeZone {
 public:
  virtual ~ITimeZone() = default;
  /// Offset of local time from UTC in milliseconds at the UTC instant.
  virtual int64_t UtcOffsetMs(int64_t utcMs) const = 0;
  virtual std::string Id() const = 0;
};

/// A zone without daylight saving ("UTC", "UTC+02:00").
class FixedTimeZone final : public ITimeZone {
 public:
  explicit FixedTimeZone(int64_t offsetMs = 0, std::string id = "UTC") : offsetMs_(offsetMs), id_(std::move(id)) {}
  int64_t UtcOffsetMs(int64_t) const override { return offsetMs_; }
  std::string Id() const override { return id_; }

 private:
  int64_t offsetMs_;
  std::string id_;
};

class Clocks {
 public:
  explicit Clocks(std::shared_ptr<ISystemClock> system = std::make_shared<RealSystemClock>(),
                  std::shared_ptr<ITimeZone> zone = nullptr);

  /// Frames begun so far; 0 before the first frame.
  int64_t FrameCount() const { return frameCount_; }
  /// Unscaled seconds since start, as of this frame.
  double UnscaledTime() const { return unscaledTime_; }
  double UnscaledDeltaTime() const { return unscaledDelta_; }
  /// Scaled game time: stands still at time scale 0, runs 100× at 100.
  double Time() const { return time_; }
  double DeltaTime() const { return delta_; }
  double TimeScale() const { return timeScale_; }
  /// Takes effect from the next frame's delta. Negative scales are refused (clamped to 0).
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  /// The wall clock, read live (not frozen per frame).
  int64_t UtcNowMs() const { return system_->UtcNowMs(); }
  /// Local wall time as milliseconds since 1970 in the device's zone.
  int64_t LocalNowMs() const { return ToLocalMs(UtcNowMs()); }
  int64_t ToLocalMs(int64_t utcMs) const { return utcMs + zone_->UtcOffsetMs(utcMs); }
  int64_t MonotonicMs() const { return system_->MonotonicMs(); }

  const ITimeZone& TimeZone() const { return *zone_; }
  void SetTimeZone(std::shared_ptr<ITimeZone> zone);
  ISystemClock& SystemClock() const { return *system_; }

  /// Called by the frame loop once per frame.
  void Step(double unscaledDeltaSeconds);

 private:
  std::shared_ptr<ISystemClock> system_;
  std::shared_ptr<ITimeZone> zone_;
  int64_t frameCount_ = 0;
  double unscaledTime_ = 0;
  double unscaledDelta_ = 0;
  double time_ = 0;
  double delta_ = 0;
  double timeScale_ = 1;
};

}  // namespace engine::core
