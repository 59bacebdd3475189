/*
 * Turns one ServiceEnvironment into the leaderboard client's address, retry pace and retry cache
 * settings, and binds them in a container. The two config classes keep only the environment and
 * work out address and interval on each call, while the cache config comes from a factory that
 * takes its folder from the container.
 */
#include "services/clients/leaderboard/leaderboard_configs.h"

#include "engine/di/container.h"
#include "engine/io/data_paths.h"
#include "platform/io/cache_item.h"

namespace Brovik::GameServices::Leaderboard {

using engine::core::TimeSpan;

std::string LeaderboardServiceConfig::EndpointBaseUrl() const { return LeaderboardHostBaseUrl(environment_); }

TimeSpan AddScoreRetryProcessorConfig::RetryInterval() const { return ScoreRetryInterval(environment_); }

// The enabled part is fixed text that mirrors Enabled() always returning true; change both
// together.
std::string AddScoreRetryProcessorConfig::ToString() const {
  return "Enabled: True, RetryInterval: " + DurationText(RetryInterval());
}

CacheSettings AddScoreRetryCacheSettings(ServiceEnvironment environment) {
  return ScoreRetryCacheSettings(environment, "add-score-retry-info.json");
}

void LeaderboardServiceConfigInstaller::InstallBindings(engine::di::Container& container) {
  // The lambda below captures this local copy, not the installer, so it can run after the
  // installer is gone.
  const ServiceEnvironment environment = environment_;
  container.Bind<ILeaderboardServiceConfig>()
      .FromInstance(std::make_shared<LeaderboardServiceConfig>(environment))
      .AsSingle()
      .NonLazy();
  container.Bind<IAddScoreRetryProcessorConfig>()
      .FromInstance(std::make_shared<AddScoreRetryProcessorConfig>(environment))
      .AsSingle()
      .NonLazy();
  container.Bind<Common::Cache::LocalCache::ICacheConfig<AddScoreInfo>>()
      .FromMethod([environment](const engine::di::InjectContext& context) {
        return std::make_shared<EnvironmentCacheConfig<AddScoreInfo>>(
            context.GetContainer().Resolve<engine::io::DataPaths>()->persistentDataPath, environment,
            AddScoreRetryCacheSettings(environment));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Brovik::GameServices::Leaderboard
