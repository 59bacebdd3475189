#pragma once
/// The device's screen sleep time-out (keep-awake). The stand-in keeps the
/// value; the desktop front end keeps the display from blanking while it is
/// kNeverSleep.

namespace engine::sdk {

class ScreenSleepSetting {
 public:
  /// The screen never dims or locks while the game runs.
  static constexpr int kNeverSleep = -1;
  /// The device's own setting (the start value).
  static constexpr int kSystemSetting = -2;

  /// kNeverSleep, kSystemSetting or seconds.
  int SleepTimeout() const { return timeout_; }
  void SetSleepTimeout(int timeout) { timeout_ = timeout; }
  bool KeepsAwake() const { return timeout_ == kNeverSleep; }

 private:
  int timeout_ = kSystemSetting;
};

}  // namespace engine::sdk
