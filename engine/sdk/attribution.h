// Stand-in: no attribution service exists on Linux, so the recording SDK below takes every call, keeps only the latest and sends nothing.
#pragma once
/// The attribution SDK: started once with the application's configuration,
/// then told of events by token, ad revenue, the player's partner-sharing
/// choice, report parameters, the push token and the application's pauses.
/// Desktop build: the recording stand-in keeps every call, sends nothing and
/// has no device id until a test gives it one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

/// The app secret that signs the SDK's reports: an id and four parts.
/// Warning: a credential. Nothing here writes it to a log or a text form.
struct AttributionAppSecret {
  int64_t id = 0;
  int64_t parts[4] = {0, 0, 0, 0};
  bool operator==(const AttributionAppSecret&) const = default;
};

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
  /// Let the SDK drop its own log lines whatever the level.
  bool allowSuppressLogLevel = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
  bool eventBuffering = false;
  bool launchDeferredDeepLinks = false;
  std::optional<AttributionAppSecret> appSecret;
  bool operator==(const AttributionConfig&) const = default;
};

/// An event, known to the attribution service only by its token.
struct AttributionEvent {
  std::string token;
  /// A revenue amount with its ISO 4217 currency code.
  struct Revenue {
    double amount = 0;
    std::string currency;
    bool operator==(const Revenue&) const = default;
  };
  std::optional<Revenue> revenue;
  std::optional<std::string> transactionId;
  bool operator==(const AttributionEvent&) const = default;
};

/// The revenue of one paid ad impression.
struct AttributionAdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string adUnit;
  std::string placement;
  bool operator==(const AttributionAdRevenue&) const = default;
};

/// Whether the service may share the player's data with its partners.
enum class PartnerSharing { Unspecified, On, Off };

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  /// The SDK's device id; empty until the SDK has one (callers poll).
  virtual std::string DeviceId() const = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
  virtual void SetPartnerSharing(PartnerSharing sharing) = 0;
  /// A named parameter the SDK attaches to each of its later reports.
  virtual void AddReportParameter(std::string_view name, std::string_view value) = 0;
  virtual void RemoveReportParameter(std::string_view name) = 0;
  virtual void SetPushToken(std::string_view token) = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
};

/// Keeps the latest kLimit calls of each kind (a long session must not grow
/// it); tracked events carry the report parameters that were attached when
/// they were tracked. Main thread only.
class RecordingAttribution final : public IAttribution {
 public:
  static constexpr size_t kLimit = 256;
  using Parameters = std::map<std::string, std::string, std::less<>>;
  struct TrackedEvent {
    AttributionEvent event;
    Parameters parameters;
    bool operator==(const TrackedEvent&) const = default;
  };

  void Start(const AttributionConfig& config) override { Keep(starts_, config); }
  std::string DeviceId() const override { return deviceId_; }
  void TrackEvent(const AttributionEvent& event) override { Keep(events_, TrackedEvent{event, parameters_}); }
  void TrackAdRevenue(const AttributionAdRevenue& revenue) override { Keep(adRevenues_, revenue); }
  void SetPartnerSharing(PartnerSharing sharing) override { Keep(sharing_, sharing); }
  void AddReportParameter(std::string_view name, std::string_view value) override;
  void RemoveReportParameter(std::string_view name) override;
  void SetPushToken(std::string_view token) override { Keep(pushTokens_, std::string(token)); }
  void OnPause() override { Keep(lifecycle_, false); }
  void OnResume() override { Keep(lifecycle_, true); }

  /// What DeviceId answers from now on.
  void SetDeviceId(std::string id) { deviceId_ = std::move(id); }

  /// Every configuration the SDK was started with, in order.
  const std::vector<AttributionConfig>& Starts() const { return starts_; }
  const std::vector<TrackedEvent>& Events() const { return events_; }
  /// Tracked events of one token, in order.
  std::vector<TrackedEvent> EventsWithToken(std::string_view token) const;
  const std::vector<AttributionAdRevenue>& AdRevenues() const { return adRevenues_; }
  const std::vector<PartnerSharing>& PartnerSharingCalls() const { return sharing_; }
  /// The report parameters attached now.
  const Parameters& ReportParameters() const { return parameters_; }
  const std::vector<std::string>& PushTokens() const { return pushTokens_; }
  /// Pauses (false) and resumes (true) in call order.
  const std::vector<bool>& PauseAndResumeCalls() const { return lifecycle_; }

 private:
  template <class T>
  static void Keep(std::vector<T>& calls, T call) {
    if (calls.size() >= kLimit) calls.erase(calls.begin());
    calls.push_back(std::move(call));
  }

  std::string deviceId_;
  std::vector<AttributionConfig> starts_;
  std::vector<TrackedEvent> events_;
  std::vector<AttributionAdRevenue> adRevenues_;
  std::vector<PartnerSharing> sharing_;
  Parameters parameters_;
  std::vector<std::string> pushTokens_;
  std::vector<bool> lifecycle_;
};

}  // namespace engine::sdk
