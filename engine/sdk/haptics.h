#pragma once
/// The haptics package: one call per haptic feedback. The stand-in records
/// every call so tests (and the desktop front end, which has no motor) can
/// tell what the game asked for.

#include <cstddef>
#include <vector>

namespace engine::sdk {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// One haptic request and its options.
struct HapticRequest {
  HapticKind kind = HapticKind::Selection;
  /// Play a plain vibration on a device without haptics.
  bool fallbackToVibration = false;
  /// Also rumble a connected game controller.
  bool gamepadRumble = false;
  bool operator==(const HapticRequest&) const = default;
};

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(const HapticRequest& request) = 0;
};

/// Plays nothing; keeps every request in call order. Main thread only.
class RecordingHaptics final : public IHaptics {
 public:
  void Play(const HapticRequest& request) override { calls_.push_back(request); }
  const std::vector<HapticRequest>& Calls() const { return calls_; }
  size_t Count(HapticKind kind) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<HapticRequest> calls_;
};

}  // namespace engine::sdk
