#pragma once
/// Test kit of the analytics client: a client on the test bed's frame loop,
/// its files in the bed's folder, its uploads to a collector on 127.0.0.1.

#include <atomic>
#include <memory>
#include <string>

#include "engine/io/web_transport.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "platform/net/http_service.h"
#include "services/testing/analytics_collector.h"
#include "telemetry/analytics/analytics_client.h"

namespace analytics_testing {

inline Brovik::Analytics::DeviceFacts TestDevice() {
  return {.applicationId = "com.velmora.test",
          .applicationVersion = "1.2.3",
          .deviceModel = "TestBox",
          .operatingSystem = "Linux 6",
          .platform = "LinuxPlayer",
          .memoryMegabytes = 8192,
          .deviceUniqueIdentifier = "device-1",
          .availableBytes = 123456};
}

/// A client whose clock counts one microsecond per call, so every record's ts is distinct and known.
struct ClientRig {
  explicit ClientRig(std::string endpoint = {}, std::string root = {}) {
    settings.apiKey = "key-1";
    settings.productionEndpoint = std::move(endpoint);
    settings.rootPath = root.empty() ? bed.DataFolder() / "analytics" : std::filesystem::path(root);
    settings.device = TestDevice();
  }
  Brovik::Analytics::EventLogger& Start(const std::string& userId = {}, const std::string& adid = {}) {
    Brovik::Analytics::EventLoggerServices services;
    services.loop = &bed.Loop();
    services.clocks = &bed.Clocks();
    services.http = http;
    services.monitoring = monitoring;
    services.pause = pause;
    services.internetReachable = [this] { return online.load(); };
    services.now = [this] { return ++clock; };
    logger = std::make_unique<Brovik::Analytics::EventLogger>(settings, services, userId, adid);
    return *logger;
  }

  engine::testing::TestBed bed;
  std::shared_ptr<engine::io::WebTransport> transport = std::make_shared<engine::io::WebTransport>(bed.Loop());
  std::shared_ptr<Brovik::Common::Net::Http::Services::HttpService> http =
      std::make_shared<Brovik::Common::Net::Http::Services::HttpService>(transport);
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> monitoring =
      std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  std::shared_ptr<engine::sdk::ApplicationPauseEvents> pause = std::make_shared<engine::sdk::ApplicationPauseEvents>();
  std::atomic<bool> online{true};
  std::atomic<int64_t> clock{1'700'000'000'000'000};
  Brovik::Analytics::EventLoggerSettings settings;
  std::unique_ptr<Brovik::Analytics::EventLogger> logger;
};

}  // namespace analytics_testing
