/*
 * Turns each haptic request into a log line, up to a limit, and an entry in a bounded history.
 */
#include "platform/device_services/desktop_haptics.h"

#include <string>

#include "engine/core/log.h"

namespace Common::Vibrations::Runtime {

std::string_view HapticKindName(engine::sdk::HapticKind kind) {
  using engine::sdk::HapticKind;
  switch (kind) {
    case HapticKind::Selection: return "selection";
    case HapticKind::Success: return "success";
    case HapticKind::Warning: return "warning";
    case HapticKind::Failure: return "failure";
    case HapticKind::LightImpact: return "light impact";
    case HapticKind::MediumImpact: return "medium impact";
    case HapticKind::HeavyImpact: return "heavy impact";
  }
  // Reached only by a value outside the named kinds, such as one cast from an integer.
  return "unknown";
}

void DesktopHaptics::Play(const engine::sdk::HapticRequest& request) {
  // Tested before the increment, while zero still marks the first request.
  if (total_ == 0) engine::core::Log::Info("haptics: no vibration motor on this machine; requests are logged, not felt");
  ++total_;
  if (total_ <= kLoggedRequests) {
    std::string line = "haptic: ";
    line += HapticKindName(request.kind);
    // The count already includes this request, so number 20 is the last one logged and carries the
    // note.
    if (total_ == kLoggedRequests) line += " (later requests are not logged)";
    engine::core::Log::Info(line);
  }
  recent_.push_back(request);
  // Trims after adding, so request 65 pushes out request 1.
  if (recent_.size() > kKeptRequests) recent_.pop_front();
}

}  // namespace Common::Vibrations::Runtime
