#pragma once
/// The analytics client's bindings: IEventLogger to the one client of the
/// scene, built on the scene's frame loop with its files in the persistent
/// data folder, and the parameter-list pool. The event service's address and
/// key are settings: "VELMORA_ANALYTICS_ENDPOINT" ("http://host:port", none by
/// default, and then nothing is sent) and "VELMORA_ANALYTICS_API_KEY".

#include <memory>
#include <string>

#include "engine/di/installer.h"
#include "telemetry/analytics/analytics_client.h"

namespace Analytics {

struct AnalyticsEndpoint {
  std::string apiKey;
  std::string productionEndpoint;
  /// The environment's values; empty when unset.
  static AnalyticsEndpoint FromEnvironment();
};

class EventLoggerBuilder {
 public:
  /// Builds a client and keeps it as the last one built.
  static std::shared_ptr<Brovik::Analytics::EventLogger> Build(Brovik::Analytics::EventLoggerSettings settings,
                                                               Brovik::Analytics::EventLoggerServices services,
                                                               const std::string& userId, const std::string& adid);
  static std::weak_ptr<Brovik::Analytics::EventLogger> eventLogger;
};

/// What the engine tells of this machine.
Brovik::Analytics::DeviceFacts LinuxDeviceFacts(const std::string& applicationVersion);

class AnalyticsInstaller final : public engine::di::Installer {
 public:
  AnalyticsInstaller() : endpoint_(AnalyticsEndpoint::FromEnvironment()) {}
  explicit AnalyticsInstaller(AnalyticsEndpoint endpoint) : endpoint_(std::move(endpoint)) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  AnalyticsEndpoint endpoint_;
};

}  // namespace Analytics
