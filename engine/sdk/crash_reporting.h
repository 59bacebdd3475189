#pragma once
/// The crash reporter that comes with the analytics SDK: started once the
/// dependency check has passed, then given log lines (breadcrumbs sent with
/// the next report) and non-fatal exceptions. Desktop build: the recording
/// stand-in keeps every call and sends nothing.

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

class ICrashReporting {
 public:
  virtual ~ICrashReporting() = default;
  /// Starts the SDK and its crash reporting; a second call changes nothing.
  virtual void Start() = 0;
  /// A breadcrumb kept with the next report.
  virtual void Log(std::string_view message) = 0;
  /// Reports a caught exception as a non-fatal event.
  virtual void RecordException(const std::exception& error) = 0;
};

/// Keeps every call. Any thread: reports come from wherever an exception was caught.
class RecordingCrashReporting final : public ICrashReporting {
 public:
  struct Report {
    /// The exception's what().
    std::string message;
    /// The breadcrumbs logged before it since the previous report, oldest first.
    std::vector<std::string> breadcrumbs;
    bool operator==(const Report&) const = default;
  };

  void Start() override;
  void Log(std::string_view message) override;
  void RecordException(const std::exception& error) override;

  bool Started() const;
  /// How many times Start was called (the SDK starts on the first).
  int StartCalls() const;
  std::vector<Report> Reports() const;
  /// Breadcrumbs not yet sent with a report.
  std::vector<std::string> PendingBreadcrumbs() const;

 private:
  mutable std::mutex mutex_;
  int startCalls_ = 0;
  std::vector<Report> reports_;
  std::vector<std::string> breadcrumbs_;
};

}  // namespace engine::sdk
