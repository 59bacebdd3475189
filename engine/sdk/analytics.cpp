/*
 * Records analytics calls in memory and answers dependency checks later through the main-thread
 * queue. Event, user id and property writes are appended to lists that are trimmed after each
 * append, and the query methods read from what is left.
 */
#include "engine/sdk/analytics.h"

#include <utility>

#include "engine/sdk/recording_bounds.h"

namespace engine::sdk {

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::Invalid: return "Invalid";
    case DependencyStatus::PermissionDenied: return "PermissionDenied";
    case DependencyStatus::UpdateRequired: return "UpdateRequired";
    case DependencyStatus::Updating: return "Updating";
    case DependencyStatus::Other: return "Other";
  }
  // Reached only by a value outside the enumerators. With no default label, compilers can warn
  // when a new enumerator lacks a case.
  return "Other";
}

void RecordingAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  events_.push_back({std::string(name), {parameters.begin(), parameters.end()}});
  KeepNewest(events_);
}

void RecordingAnalytics::SetUserId(std::string_view userId) {
  userIds_.emplace_back(userId);
  KeepNewest(userIds_);
}

void RecordingAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  // The map is not trimmed, so a property's current value stays readable after its write has
  // dropped out of propertyCalls_.
  properties_.insert_or_assign(std::string(name), std::string(value));
  propertyCalls_.emplace_back(name, value);
  KeepNewest(propertyCalls_);
}

std::vector<RecordingAnalytics::Event> RecordingAnalytics::EventsNamed(std::string_view name) const {
  std::vector<Event> named;
  for (const auto& event : events_) {
    if (event.name == name) named.push_back(event);
  }
  return named;
}

std::optional<std::string> RecordingAnalytics::UserProperty(std::string_view name) const {
  const auto it = properties_.find(name);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

// Both checks share one path, since nothing is repaired here.
void RecordingAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) { Check(std::move(done)); }
void RecordingAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) { Check(std::move(done)); }

void RecordingAnalytics::Check(std::function<void(DependencyStatus)> done) {
  ++checks_;
  // The check is already counted, and done is dropped without being called.
  if (neverAnswers_) return;
  // The status is the one set when the check was asked for, as a device would
  // report what it found then.
  answers_.Post([done = std::move(done), status = status_] { done(status); });
}

}  // namespace engine::sdk
