#pragma once
/// The performance-monitoring SDK: started at launch, told when the
/// application's start-up is over, named moments (start and end of a
/// stretch), breadcrumbs and messages, session properties that tag every
/// report of the session, the payer mark and its device id. Desktop build:
/// the recording stand-in keeps the newest calls and sends nothing.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class MonitoringSeverity { Info, Warning, Error };

class IPerformanceMonitoring {
 public:
  virtual ~IPerformanceMonitoring() = default;
  /// A permanent property is kept for the following sessions too.
  virtual void SetSessionProperty(std::string_view name, std::string_view value, bool permanent) = 0;

  /// Starts the SDK; `integrationTesting` sends to the SDK's test pipeline.
  virtual void Start(bool integrationTesting) = 0;
  /// Ends the application start-up measure, with optional text properties.
  virtual void EndAppStartup(const std::map<std::string, std::string>& properties = {}) = 0;
  /// Named moments are matched by name; ending a moment that is not running does nothing.
  virtual void StartMoment(std::string_view name) = 0;
  virtual void EndMoment(std::string_view name) = 0;
  /// Any thread: the analytics client leaves breadcrumbs from its workers.
  virtual void AddBreadcrumb(std::string_view message) = 0;
  /// Any thread.
  virtual void LogMessage(std::string_view message, MonitoringSeverity severity) = 0;
  virtual void SetUserAsPayer() = 0;
  /// The SDK's id of this device; stable for the install.
  virtual std::string DeviceId() const = 0;
};

/// Sends nothing; keeps the newest calls of each kind (at least 512). Breadcrumbs and messages may come from any
/// thread; the rest is main thread only.
class RecordingPerformanceMonitoring final : public IPerformanceMonitoring {
 public:
  struct Property {
    std::string value;
    bool permanent = false;
    bool operator==(const Property&) const = default;
  };
  struct PropertyCall {
    std::string name;
    Property property;
    bool operator==(const PropertyCall&) const = default;
  };
  struct Message {
    std::string text;
    MonitoringSeverity severity = MonitoringSeverity::Info;
    bool operator==(const Message&) const = default;
  };
  /// One stretch from StartMoment to its EndMoment.
  struct Moment {
    std::string name;
    bool ended = false;
    bool operator==(const Moment&) const = default;
  };

  /// `deviceId` is what DeviceId answers.
  explicit RecordingPerformanceMonitoring(std::string deviceId = "recording-device") : deviceId_(std::move(deviceId)) {}

  void SetSessionProperty(std::string_view name, std::string_view value, bool permanent) override;
  void Start(bool integrationTesting) override;
  void EndAppStartup(const std::map<std::string, std::string>& properties = {}) override;
  void StartMoment(std::string_view name) override;
  void EndMoment(std::string_view name) override;
  void AddBreadcrumb(std::string_view message) override;
  void LogMessage(std::string_view message, MonitoringSeverity severity) override;
  void SetUserAsPayer() override;
  std::string DeviceId() const override { return deviceId_; }

  std::optional<Property> SessionProperty(std::string_view name) const;
  const std::vector<PropertyCall>& PropertyCalls() const { return calls_; }
  /// The integration-testing flag of each Start, in order.
  std::vector<bool> Starts() const;
  /// The properties of each EndAppStartup, in order.
  std::vector<std::map<std::string, std::string>> AppStartupEnds() const;
  /// Every moment started, in start order, with whether it has ended.
  std::vector<Moment> Moments() const;
  /// Names of the moments started and not ended yet.
  std::vector<std::string> RunningMoments() const;
  std::vector<std::string> Breadcrumbs() const;
  std::vector<Message> Messages() const;
  bool UserIsPayer() const;

 private:
  mutable std::mutex mutex_;
  std::string deviceId_;
  std::map<std::string, Property, std::less<>> properties_;
  std::vector<PropertyCall> calls_;
  std::vector<bool> starts_;
  std::vector<std::map<std::string, std::string>> startupEnds_;
  std::vector<Moment> moments_;
  std::vector<std::string> breadcrumbs_;
  std::vector<Message> messages_;
  bool payer_ = false;
};

}  // namespace engine::sdk
