/*
 * Turns two one-time events, cache loaded and player logged in, into a repeating resend.
 * Initialize sets up the wait and then the timer, both of which lead to Retry, and Dispose ends
 * them along with the token that the passes share.
 */
#include "services/clients/leaderboard/add_score_retry_processor.h"

#include "engine/rx/combine_latest.h"
#include "engine/rx/every_update.h"
#include "engine/rx/first.h"
#include "engine/rx/sample.h"

namespace Brovik::GameServices::Leaderboard {

AddScoreRetryProcessor::AddScoreRetryProcessor(std::shared_ptr<IAddScoreRetryProcessorConfig> config,
                                               std::shared_ptr<LeaderboardService> leaderboardService,
                                               std::shared_ptr<CacheLoadedStream> cacheLoadedStream,
                                               std::shared_ptr<User::IUserAuthenticatedStream> userAuthenticatedStream,
                                               std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : config(std::move(config)),
      leaderboardService(std::move(leaderboardService)),
      cacheLoadedStream(std::move(cacheLoadedStream)),
      userAuthenticatedStream(std::move(userAuthenticatedStream)),
      scheduler(std::move(scheduler)) {}

void AddScoreRetryProcessor::Initialize() {
  if (!config->Enabled()) return;
  const double seconds = config->RetryInterval().TotalSeconds();
  // First ends the wait after one pair, so a later login starts no second timer.
  start = (engine::rx::CombineLatest(cacheLoadedStream->AsObservable(), userAuthenticatedStream->AsObservable()) |
           engine::rx::First())
              .Subscribe([this, seconds](const auto&) {
                // Sample lets nothing through until an interval has passed, so this call serves
                // the waiting scores at once.
                Retry();
                ticks = (engine::rx::EveryUpdate(*scheduler) |
                         engine::rx::Sample(engine::rx::Duration(seconds), scheduler->Unscaled()))
                            .Subscribe([this](int64_t) { Retry(); });
              });
}

// Subscriptions go first, so no tick can start a pass during cancellation; the check makes a
// second call harmless.
void AddScoreRetryProcessor::Dispose() {
  start = engine::rx::Disposable();
  ticks = engine::rx::Disposable();
  if (!cancellationTokenSource.IsDisposed()) {
    cancellationTokenSource.Cancel();
    cancellationTokenSource.Dispose();
  }
}

void AddScoreRetryProcessor::Retry() {
  if (cancellationTokenSource.IsDisposed()) return;
  leaderboardService->RetryFailedAddScores(cancellationTokenSource.Token()).Forget();
}

}  // namespace Brovik::GameServices::Leaderboard
