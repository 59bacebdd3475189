#include "engine/sdk/attribution.h"

namespace engine::sdk {

void RecordingAttribution::AddReportParameter(std::string_view name, std::string_view value) {
  // As on the device, adding a name that is attached already keeps the first value.
  parameters_.try_emplace(std::string(name), std::string(value));
}

void RecordingAttribution::RemoveReportParameter(std::string_view name) {
  const auto it = parameters_.find(name);
  if (it != parameters_.end()) parameters_.erase(it);
}

std::vector<RecordingAttribution::TrackedEvent> RecordingAttribution::EventsWithToken(std::string_view token) const {
  std::vector<TrackedEvent> found;
  for (const auto& tracked : events_) {
    if (tracked.event.token == token) found.push_back(tracked);
  }
  return found;
}

}  // namespace engine::sdk
