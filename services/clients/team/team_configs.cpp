#include "services/clients/team/team_configs.h"

#include "engine/di/container.h"
#include "engine/io/data_paths.h"

namespace Brovik::GameServices::Team {

using engine::core::TimeSpan;

CacheSettings TeamMinimalInfoCacheSettings(ServiceEnvironment environment) {
  const char* file = "team-minimal-info.json";
  switch (environment) {
    case ServiceEnvironment::Local: return {20, TimeSpan::FromSecondsExact(60), file, TimeSpan::FromSecondsExact(5), false};
    case ServiceEnvironment::Dev:
    case ServiceEnvironment::Stage: return {50, TimeSpan::FromSecondsExact(300), file, TimeSpan::FromSecondsExact(30), false};
    case ServiceEnvironment::Prod: break;
  }
  return {300, TimeSpan::FromSecondsExact(3 * 3600), file, TimeSpan::FromSecondsExact(30), false};
}

void TeamServiceConfigInstaller::InstallBindings(engine::di::Container& container) {
  const ServiceEnvironment environment = environment_;
  container.Bind<ITeamServiceConfig>().FromInstance(std::make_shared<TeamServiceConfig>(environment)).AsSingle().NonLazy();
  container.Bind<Common::Cache::LocalCache::ICacheConfig<TeamMinimalInfo>>()
      .FromMethod([environment](const engine::di::InjectContext& context) {
        return std::make_shared<EnvironmentCacheConfig<TeamMinimalInfo>>(
            context.GetContainer().Resolve<engine::io::DataPaths>()->persistentDataPath, environment,
            TeamMinimalInfoCacheSettings(environment));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Brovik::GameServices::Team
