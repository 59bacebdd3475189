#include "services/clients/leaderboard/leaderboard_service_installer.h"

#include "engine/di/container.h"
#include "platform/io/cache.h"
#include "services/clients/leaderboard/add_score_retry_processor.h"
#include "services/clients/leaderboard/leaderboard_service.h"
#include "services/clients/user/user_service_installer.h"

namespace Brovik::GameServices::Leaderboard {

void LeaderboardServiceInstaller::InstallBindings(engine::di::Container& container) {
  BindSharedClientParts(container);
  container.BindInterfacesAndSelfTo<LeaderboardService>().AsSingle().NonLazy();
  container.BindInterfacesTo<Common::Cache::LocalCache::Cache<AddScoreInfo>>().AsSingle().NonLazy();
  container.BindInterfacesTo<AddScoreRetryProcessor>().AsSingle().NonLazy();
}

}  // namespace Brovik::GameServices::Leaderboard
