#pragma once
/// The desktop has no vibration motor, so haptics are logged and kept, never played.
///
/// The first request says so once in the log; each of the first
/// kLoggedRequests requests gets a line of its own, later ones none. The last
/// kKeptRequests requests are kept, oldest first, for tests and diagnostics.
/// Main thread only.

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "engine/sdk/haptics.h"

namespace Common::Vibrations::Runtime {

std::string_view HapticKindName(engine::sdk::HapticKind kind);

class DesktopHaptics final : public engine::sdk::IHaptics {
 public:
  using Interfaces = engine::di::Interfaces<engine::sdk::IHaptics>;
  static constexpr size_t kLoggedRequests = 20;
  static constexpr size_t kKeptRequests = 64;

  void Play(const engine::sdk::HapticRequest& request) override;
  std::vector<engine::sdk::HapticRequest> Recent() const { return {recent_.begin(), recent_.end()}; }
  /// Every request since the start, kept or not.
  size_t Total() const { return total_; }

 private:
  std::deque<engine::sdk::HapticRequest> recent_;
  size_t total_ = 0;
};

}  // namespace Common::Vibrations::Runtime
