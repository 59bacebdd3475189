/*
 * Polls on each update and, when the checks pass, takes one step from the mission controller and
 * pays it out. The reward's runtime type selects the path: a discount is published and animated, a
 * currency is credited and animated, and other rewards end without either. A running animation
 * holds back the next poll, which is what spaces the steps out.
 */
#include "board/moons/mission_step_rewards.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/every_update.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::Proto {

MissionStepRewards::MissionStepRewards(std::shared_ptr<Missions::MissionsV2ProgressionController> missions,
                                       std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                                       std::shared_ptr<IInGameAsyncActionAllowedService> actions,
                                       std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                                       std::shared_ptr<Animations::IAnimationRewardsController> animations,
                                       std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : missions(std::move(missions)),
      menus(std::move(menus)),
      actions(std::move(actions)),
      balances(std::move(balances)),
      animations(std::move(animations)),
      scheduler(std::move(scheduler)) {}

void MissionStepRewards::InitializeController() {
  // One update collects one step at most. The subscription is held in `Disposable`, so polling
  // ends with the controller.
  Disposable.Add(engine::rx::EveryUpdate(*scheduler).Subscribe([this](int64_t) {
    if (ReadyToCollect()) CollectOne();
  }));
}

bool MissionStepRewards::ReadyToCollect() const {
  // Read in place: this runs every frame.
  const auto& running = missions->RunningMissionProperty().Value();
  if (!running || running->StepsToCollect.empty()) return false;
  // A step that starts no animation does not hold back the next one, which can be collected on the
  // following update if the other conditions still hold.
  return menus->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::InGameMenu) && actions->IsActionAllowed() &&
         !animations->Status().Value().OnGoing;
}

void MissionStepRewards::CollectOne() {
  // The step is taken before its reward is examined, so a reward that can't be handled is not
  // tried again.
  const auto step = missions->CollectNextStep();
  if (!step) return;
  // A null reward passes through both casts as null and ends at the log line with type 0.
  if (const auto* discount = dynamic_cast<const Rewardables::TimedDiscount*>(step->RewardCoins.get())) {
    // Published before the animation is requested; the animation only shows the reward.
    discounts.OnNext({*discount});
    animations->PlayRewardAnimation(
        Animations::AnimationRewardConfig(Animations::AnimationSource::DailyMissionRewardCollectionPopup,
                                          animations->GetGiftAnimationFromTimedDiscountType(
                                              static_cast<Animations::TimedDiscountType>(static_cast<int32_t>(discount->Type))),
                                          step->RewardCoins, true),
        Token());
    return;
  }
  const auto* currency = dynamic_cast<const Currencies::Currency*>(step->RewardCoins.get());
  if (!currency) {
    // An image part is granted by its collection, not here; anything else is a configuration fault.
    if (step->RewardCoins && step->RewardCoins->GetRewardType() ==
                                 static_cast<int32_t>(::Rewardables::RewardableType::CollectionImagePart))
      return;
    // The text names the popup's controller and not this class, which matters when searching the
    // log.
    engine::core::Log::Error("DailyMissionRewardCollectionPopupController - CollectReward() => " +
                             std::to_string(step->RewardCoins ? step->RewardCoins->GetRewardType() : 0) +
                             " is not handled");
    return;
  }
  // The credit comes before the look-up of the gift look, so a currency without one is still paid.
  balances->TryTransaction(currency->GetCurrencyType(), Currencies::CurrencyUpdateReason::EarnFromMission,
                           currency->Amount());
  Animations::Entities::AnimationType look = Animations::Entities::AnimationType::None;
  try {
    // A currency with no gift look is reported by an exception, which is an expected case here and
    // ends the method without an animation.
    look = animations->GetGiftTypeFromCurrencyType(currency->GetCurrencyType());
  } catch (const std::out_of_range&) {
    return;  // credited; this currency has no gift look
  }
  animations->PlayRewardAnimation(
      Animations::AnimationRewardConfig(Animations::AnimationSource::DailyMissionRewardCollectionPopup, look,
                                        step->RewardCoins, false),
      Token());
}

}  // namespace Lettora::Scripts::Runtime::Proto
