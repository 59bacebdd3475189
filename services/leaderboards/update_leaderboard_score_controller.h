#pragma once
/// Turns the stars of each end-of-level credit into leaderboard score and
/// publishes one LeaderboardScoreIncreased per credit, at most 1.5 s after it.
///
/// Kept credits: Stars, amount of at least 1, reason EndGameStars,
/// EndGameStarsRewardedAd or EndGameStarsAdFreeMultiplier. Each starts a post
/// of its own, not awaited:
///
/// | score request (waits 750 ms) | rank request (waits 750 ms) | signal            |
/// |------------------------------|-----------------------------|-------------------|
/// | the wait ends first          | -                           | Timeout           |
/// | ends with an error           | -                           | UnwrapFailed      |
/// | ok                           | ok first                    | ok with the rank  |
/// | ok                           | error, throws or late       | ok without a rank |
///
/// The waits count unscaled time, so a fast-forwarded game cannot end them
/// early. The score request runs on to its end without a token; the rank
/// request takes the controller's. Anything a post throws outside the rank
/// request gives one UnwrapFailed signal (and an error line). At teardown a
/// pending post ends without a signal. Main thread only.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "services/facade/client_bundle_contracts.h"
#include "services/leaderboards/leaderboard_score_signals.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

class UpdateLeaderboardScoreController final : public Common::AbstractController,
                                               public ILeaderboardScoreIncreasedStream {
 public:
  static constexpr double kWaitSeconds = 0.75;

  using Inject = engine::di::Deps<Currencies::ICurrencyUpdateStream, ClientBundle::IClientBundleIndividualLeaderboardService>;
  using Interfaces = engine::di::Interfaces<ILeaderboardScoreIncreasedStream>;

  UpdateLeaderboardScoreController(std::shared_ptr<Currencies::ICurrencyUpdateStream> updates,
                                   std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard)
      : updates(std::move(updates)), leaderboard(std::move(leaderboard)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LeaderboardScoreIncreased> observer) override {
    return signals.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<void> Post(Currencies::CurrencyUpdate change);
  engine::tasks::Task<Common::Optional<int32_t>> ReadRank(engine::tasks::CancellationToken token);

  std::shared_ptr<Currencies::ICurrencyUpdateStream> updates;
  std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard;
  engine::rx::Subject<LeaderboardScoreIncreased> signals;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
