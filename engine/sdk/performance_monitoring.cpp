/*
 * Records monitoring calls in memory for later inspection. The methods defined here all take the
 * one mutex, and the getters return copies made under it, so a caller can read a result while
 * other threads go on recording. Histories that grow during play are trimmed after each addition,
 * while the current value of each session property is kept apart from the history of calls.
 */
#include "engine/sdk/performance_monitoring.h"

#include <utility>

#include "engine/sdk/recording_bounds.h"

namespace engine::sdk {

void RecordingPerformanceMonitoring::SetSessionProperty(std::string_view name, std::string_view value, bool permanent) {
  std::lock_guard lock(mutex_);
  Property property{std::string(value), permanent};
  // Copies the property into the map first, because the next line moves it away.
  properties_.insert_or_assign(std::string(name), property);
  calls_.push_back({std::string(name), std::move(property)});
  // Trims the history only: a property whose call has been dropped is still found by
  // SessionProperty.
  KeepNewest(calls_);
}

std::optional<RecordingPerformanceMonitoring::Property> RecordingPerformanceMonitoring::SessionProperty(
    std::string_view name) const {
  std::lock_guard lock(mutex_);
  const auto it = properties_.find(name);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

void RecordingPerformanceMonitoring::Start(bool integrationTesting) {
  std::lock_guard lock(mutex_);
  // Not trimmed, unlike the moments, breadcrumbs and messages: one entry is added per Start.
  starts_.push_back(integrationTesting);
}

void RecordingPerformanceMonitoring::EndAppStartup(const std::map<std::string, std::string>& properties) {
  std::lock_guard lock(mutex_);
  startupEnds_.push_back(properties);
}

void RecordingPerformanceMonitoring::StartMoment(std::string_view name) {
  std::lock_guard lock(mutex_);
  moments_.push_back({std::string(name), false});
  KeepNewest(moments_);
}

void RecordingPerformanceMonitoring::EndMoment(std::string_view name) {
  std::lock_guard lock(mutex_);
  // A name started twice before its end is two stretches; the older ends first.
  for (auto& moment : moments_) {
    // Skipping ended stretches lets repeated ends work through the running ones: with a name
    // started twice, the first end closes the older and the second the newer. A third finds no
    // match and changes nothing.
    if (!moment.ended && moment.name == name) {
      moment.ended = true;
      return;
    }
  }
}

void RecordingPerformanceMonitoring::AddBreadcrumb(std::string_view message) {
  std::lock_guard lock(mutex_);
  breadcrumbs_.emplace_back(message);
  KeepNewest(breadcrumbs_);
}

void RecordingPerformanceMonitoring::LogMessage(std::string_view message, MonitoringSeverity severity) {
  std::lock_guard lock(mutex_);
  messages_.push_back({std::string(message), severity});
  KeepNewest(messages_);
}

void RecordingPerformanceMonitoring::SetUserAsPayer() {
  std::lock_guard lock(mutex_);
  payer_ = true;
}

std::vector<bool> RecordingPerformanceMonitoring::Starts() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

std::vector<std::map<std::string, std::string>> RecordingPerformanceMonitoring::AppStartupEnds() const {
  std::lock_guard lock(mutex_);
  return startupEnds_;
}

std::vector<RecordingPerformanceMonitoring::Moment> RecordingPerformanceMonitoring::Moments() const {
  std::lock_guard lock(mutex_);
  return moments_;
}

std::vector<std::string> RecordingPerformanceMonitoring::RunningMoments() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> running;
  for (const auto& moment : moments_) {
    // Start order is kept, and a name running twice is listed twice.
    if (!moment.ended) running.push_back(moment.name);
  }
  return running;
}

std::vector<std::string> RecordingPerformanceMonitoring::Breadcrumbs() const {
  std::lock_guard lock(mutex_);
  return breadcrumbs_;
}

std::vector<RecordingPerformanceMonitoring::Message> RecordingPerformanceMonitoring::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

bool RecordingPerformanceMonitoring::UserIsPayer() const {
  std::lock_guard lock(mutex_);
  return payer_;
}

}  // namespace engine::sdk
