#pragma once
/// Resends the scores waiting in the retry cache: first once both the cache
/// has loaded and the player has logged in, then every RetryInterval of real
/// time while frames run. A pass that finds a score write under way does
/// nothing; the next one tries again.

#include <memory>

#include "engine/di/inject.h"
#include "services/clients/leaderboard/leaderboard_configs.h"
#include "services/clients/leaderboard/leaderboard_service.h"
#include "services/clients/user/score_resend.h"

namespace Brovik::GameServices::Leaderboard {

class AddScoreRetryProcessor final
    : public ScoreRetryProcessor<LeaderboardService, AddScoreInfo, IAddScoreRetryProcessorConfig,
                                 &LeaderboardService::RetryFailedAddScores> {
 public:
  using Inject = engine::di::Deps<IAddScoreRetryProcessorConfig, LeaderboardService, CacheLoadedStream,
                                  User::IUserAuthenticatedStream, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<>;
  using ScoreRetryProcessor::ScoreRetryProcessor;
};

}  // namespace Brovik::GameServices::Leaderboard
