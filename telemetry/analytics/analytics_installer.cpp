#include "telemetry/analytics/analytics_installer.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/di/container.h"
#include "engine/io/files.h"
#include "engine/io/web_transport.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/performance_monitoring.h"
#include "platform/net/http_service.h"
#include "platform/net/network_reachability.h"
#include "shared/saves/config_paths.h"

namespace Analytics {

namespace BA = Brovik::Analytics;

std::weak_ptr<BA::EventLogger> EventLoggerBuilder::eventLogger;

AnalyticsEndpoint AnalyticsEndpoint::FromEnvironment() {
  AnalyticsEndpoint endpoint;
  if (const char* value = std::getenv("VELMORA_ANALYTICS_ENDPOINT")) endpoint.productionEndpoint = value;
  if (const char* value = std::getenv("VELMORA_ANALYTICS_API_KEY")) endpoint.apiKey = value;
  return endpoint;
}

std::shared_ptr<BA::EventLogger> EventLoggerBuilder::Build(BA::EventLoggerSettings settings,
                                                           BA::EventLoggerServices services, const std::string& userId,
                                                           const std::string& adid) {
  auto logger = std::make_shared<BA::EventLogger>(std::move(settings), std::move(services), userId, adid);
  eventLogger = logger;
  return logger;
}

BA::DeviceFacts LinuxDeviceFacts(const std::string& applicationVersion) {
  BA::DeviceFacts facts;
  facts.applicationId = "com.velmora.game";
  facts.applicationVersion = applicationVersion;
  facts.platform = "LinuxPlayer";
  utsname name{};
  if (uname(&name) == 0) {
    facts.operatingSystem = std::string(name.sysname) + " " + name.release;
    facts.deviceModel = name.machine;
  }
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) facts.memoryMegabytes = static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
  std::ifstream machineId("/etc/machine-id");
  std::getline(machineId, facts.deviceUniqueIdentifier);
  return facts;
}

void AnalyticsInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<IEventLogger>()
      .FromMethod([endpoint = endpoint_](const engine::di::InjectContext& context) -> std::shared_ptr<IEventLogger> {
        auto& c = context.GetContainer();
        auto paths = c.TryResolve<::User::ConfigPaths>();
        BA::EventLoggerSettings settings;
        settings.apiKey = endpoint.apiKey;
        settings.productionEndpoint = endpoint.productionEndpoint;
        settings.rootPath = paths ? paths->PersistentDataPath() : std::filesystem::temp_directory_path() / "velmora";
        settings.device = LinuxDeviceFacts("");
        if (auto free = engine::io::FreeBytes(settings.rootPath); free.Ok()) settings.device.availableBytes = free.Value();
        auto reachability = c.TryResolve<Common::Web::INetworkReachability>();
        if (reachability) {
          settings.device.reachability = [reachability] {
            return static_cast<BA::Data::NetworkReachability>(static_cast<int>(reachability->Reachability()));
          };
        }
        BA::EventLoggerServices services;
        services.loop = c.Resolve<engine::core::FrameLoop>().get();
        services.clocks = c.Resolve<engine::core::Clocks>().get();
        services.http = c.TryResolve<Brovik::Common::Net::Http::Services::IHttpService>();
        if (!services.http) {
          if (auto transport = c.TryResolve<engine::io::WebTransport>())
            services.http = std::make_shared<Brovik::Common::Net::Http::Services::HttpService>(transport);
        }
        services.monitoring = c.TryResolve<engine::sdk::IPerformanceMonitoring>();
        services.pause = c.TryResolve<engine::sdk::ApplicationPauseEvents>();
        if (reachability) {
          services.internetReachable = [reachability] {
            return reachability->Reachability() != Common::Web::NetworkReachability::NotReachable;
          };
        }
        // The shipped game always runs in production and learns the ids later.
        return EventLoggerBuilder::Build(std::move(settings), std::move(services), {}, {});
      })
      .AsSingle()
      .NonLazy();
  container.Bind<IParameterListPool>().To<ParameterListPool>().AsSingle().NonLazy();
}

}  // namespace Analytics
