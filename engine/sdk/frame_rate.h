#pragma once
/// The engine's target frame rate. The stand-in keeps the value; the desktop
/// front end paces its frames by it.

namespace engine::sdk {

class FrameRateSetting {
 public:
  /// -1: the platform's default rate.
  static constexpr int kPlatformDefault = -1;

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

 private:
  int targetFrameRate_ = kPlatformDefault;
};

}  // namespace engine::sdk
