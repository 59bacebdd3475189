/*
 * Both play calls run through one coroutine that writes to a single shared status property, the
 * type lookups forward to AnimationRewardKinds, and the two event streams expose subjects that no
 * method here raises.
 */
#pragma once
/// A reward animation for the tests of its callers: each request publishes
/// OnGoing, ends on the next frame and publishes its end, showing nothing.

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/tasks/waits.h"
#include "meta/rewards/animation/animation_reward_kinds.h"

namespace Lettora::Scripts::Runtime::Animations::test_kit {

class InstantRewardAnimations : public IAnimationRewardsController {
 public:
  using Interfaces = engine::di::Interfaces<IAnimationRewardsController>;

  void PlayRewardAnimation(AnimationRewardConfig givenConfig, engine::tasks::CancellationToken token) override {
    // The task is dropped, so a caller learns of the end only through Status().
    WaitForRewardAnimation(std::move(givenConfig), std::move(token)).Forget();
  }
  // The config is taken by value so that it lives in the coroutine frame and can still be read
  // after the wait.
  engine::tasks::Task<> WaitForRewardAnimation(AnimationRewardConfig givenConfig,
                                               engine::tasks::CancellationToken token) override {
    // Overlapping requests overwrite each other here, since status holds one value and not one per
    // request.
    status.SetValue({true, givenConfig.Source, givenConfig.Type});
    co_await engine::tasks::NextFrame(token);
    // Reached only when the wait returns normally; an exception from it leaves status at the value
    // set above.
    status.SetValue({false, givenConfig.Source, givenConfig.Type});
  }
  Entities::AnimationType GetGiftTypeFromCurrencyType(Currencies::CurrencyType type) const override {
    return AnimationRewardKinds::GiftFromCurrency(type);
  }
  Entities::AnimationType GetNoGiftAnimationFromCurrencyType(Currencies::CurrencyType type) const override {
    return AnimationRewardKinds::NoGiftFromCurrency(type);
  }
  Entities::AnimationType GetGiftAnimationFromTimedDiscountType(TimedDiscountType type) const override {
    return AnimationRewardKinds::GiftFromTimedDiscount(type);
  }
  // The reference is to a member, so it must not outlive this object.
  const engine::rx::IReadOnlyReactiveProperty<AnimationRewardsStatus>& Status() const override { return status; }
  engine::rx::Observable<AnimationRewardsStartCoinsIncrement> StartCoinsIncrement() const override {
    return coins.AsObservable();
  }
  engine::rx::Observable<AnimationRewardsShowFlashSalesIcon> ShowFlashSalesIcon() const override {
    return flashSales.AsObservable();
  }

  // Public, so a test can set the status or raise either subject directly.
  engine::rx::ReactiveProperty<AnimationRewardsStatus> status;
  engine::rx::Subject<AnimationRewardsStartCoinsIncrement> coins;
  engine::rx::Subject<AnimationRewardsShowFlashSalesIcon> flashSales;
};

}  // namespace Lettora::Scripts::Runtime::Animations::test_kit
