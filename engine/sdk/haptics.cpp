#include "engine/sdk/haptics.h"

#include <algorithm>

namespace engine::sdk {

size_t RecordingHaptics::Count(HapticKind kind) const {
  return static_cast<size_t>(
      std::count_if(calls_.begin(), calls_.end(), [kind](const HapticRequest& r) { return r.kind == kind; }));
}

}  // namespace engine::sdk
