#include "engine/sdk/performance_monitoring.h"

namespace engine::sdk {

void RecordingPerformanceMonitoring::SetSessionProperty(std::string_view name, std::string_view value, bool permanent) {
  Property property{std::string(value), permanent};
  properties_.insert_or_assign(std::string(name), property);
  calls_.push_back({std::string(name), std::move(property)});
}

std::optional<RecordingPerformanceMonitoring::Property> RecordingPerformanceMonitoring::SessionProperty(
    std::string_view name) const {
  const auto it = properties_.find(name);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine::sdk
