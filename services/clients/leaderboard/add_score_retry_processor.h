#pragma once
/// Resends the scores waiting in the retry cache: first once both the cache
/// has loaded and the player has logged in, then every RetryInterval of real
/// time while frames run. A pass that finds a score write under way does
/// nothing; the next one tries again.

#include <memory>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/tasks/cancellation.h"
#include "platform/io/cache.h"
#include "services/clients/leaderboard/leaderboard_configs.h"
#include "services/clients/leaderboard/leaderboard_service.h"
#include "services/clients/user/authentication_service.h"

namespace Brovik::GameServices::Leaderboard {

class AddScoreRetryProcessor final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using CacheLoadedStream = Common::Cache::LocalCache::ICacheInitializedStream<AddScoreInfo>;
  using Inject = engine::di::Deps<IAddScoreRetryProcessorConfig, LeaderboardService, CacheLoadedStream,
                                  User::IUserAuthenticatedStream, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<>;

  AddScoreRetryProcessor(std::shared_ptr<IAddScoreRetryProcessorConfig> config,
                         std::shared_ptr<LeaderboardService> leaderboardService,
                         std::shared_ptr<CacheLoadedStream> cacheLoadedStream,
                         std::shared_ptr<User::IUserAuthenticatedStream> userAuthenticatedStream,
                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  void Initialize() override;
  /// Stops the schedule and cancels a resend in flight.
  void Dispose() override;
  /// One resend, not awaited.
  void Retry();

 private:
  std::shared_ptr<IAddScoreRetryProcessorConfig> config;
  std::shared_ptr<LeaderboardService> leaderboardService;
  std::shared_ptr<CacheLoadedStream> cacheLoadedStream;
  std::shared_ptr<User::IUserAuthenticatedStream> userAuthenticatedStream;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  engine::rx::Disposable start;
  engine::rx::Disposable ticks;
  engine::tasks::CancellationTokenSource cancellationTokenSource;
};

}  // namespace Brovik::GameServices::Leaderboard
