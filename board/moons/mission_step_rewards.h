#pragma once
/// Collects the running mission's reached steps during play, one at a time:
/// once the in-game menu is open, the board allows actions and no reward
/// animation plays, the first waiting step is marked collected, its currency
/// reward is credited (reason EarnFromMission) and the reward animation
/// shows it. The animation grants nothing; the next step waits for it to end.
/// A timed discount is published for the discounts to start (as the mission
/// reward popup does) and shown. Another reward is marked collected and
/// credits nothing (an image part silently, any other type with one log line).

#include <memory>

#include "board/state/in_game_async_action_allowed_service.h"
#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/abstract_controller.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "meta/progress/missions/mission_reward_signals.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "shared/currencies/currency_type.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Proto {

class MissionStepRewards final : public Common::AbstractController,
                                 public virtual Common::IObservable<Missions::CollectTimedDiscountRewardFromMission> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<Missions::CollectTimedDiscountRewardFromMission>>;
  using Inject = engine::di::Deps<Missions::MissionsV2ProgressionController, ::Transitions::ICurrentMenuStateController,
                                  IInGameAsyncActionAllowedService, Currencies::ICurrenciesBalanceController,
                                  Animations::IAnimationRewardsController, engine::rx::MainThreadScheduler>;

  MissionStepRewards(std::shared_ptr<Missions::MissionsV2ProgressionController> missions,
                     std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                     std::shared_ptr<IInGameAsyncActionAllowedService> actions,
                     std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                     std::shared_ptr<Animations::IAnimationRewardsController> animations,
                     std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Missions::CollectTimedDiscountRewardFromMission> observer) override {
    return discounts.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  bool ReadyToCollect() const;
  void CollectOne();

  std::shared_ptr<Missions::MissionsV2ProgressionController> missions;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  std::shared_ptr<IInGameAsyncActionAllowedService> actions;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
  std::shared_ptr<Animations::IAnimationRewardsController> animations;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  engine::rx::Subject<Missions::CollectTimedDiscountRewardFromMission> discounts;
};

}  // namespace Lettora::Scripts::Runtime::Proto
