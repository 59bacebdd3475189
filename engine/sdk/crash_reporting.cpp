#include "engine/sdk/crash_reporting.h"

#include <utility>

namespace engine::sdk {

void RecordingCrashReporting::Start() {
  std::lock_guard lock(mutex_);
  ++startCalls_;
}

void RecordingCrashReporting::Log(std::string_view message) {
  std::lock_guard lock(mutex_);
  breadcrumbs_.emplace_back(message);
}

void RecordingCrashReporting::RecordException(const std::exception& error) {
  std::lock_guard lock(mutex_);
  reports_.push_back({error.what(), std::move(breadcrumbs_)});
  breadcrumbs_.clear();
}

bool RecordingCrashReporting::Started() const { return StartCalls() > 0; }

int RecordingCrashReporting::StartCalls() const {
  std::lock_guard lock(mutex_);
  return startCalls_;
}

std::vector<RecordingCrashReporting::Report> RecordingCrashReporting::Reports() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

std::vector<std::string> RecordingCrashReporting::PendingBreadcrumbs() const {
  std::lock_guard lock(mutex_);
  return breadcrumbs_;
}

}  // namespace engine::sdk
