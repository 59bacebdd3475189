// Stand-in: leaves out the full-screen reward animation; every currency maps to the coins kind and a flight ends on the next frame, showing nothing.
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "meta/rewards/animation_rewards_controller.h"

namespace Lettora::Scripts::Runtime::Animations {

class NoRewardAnimationShown final : public IAnimationRewardsController {
 public:
  using Interfaces = engine::di::Interfaces<IAnimationRewardsController>;
  Entities::AnimationType GetGiftTypeFromCurrencyType(Currencies::CurrencyType) const override {
    return Entities::AnimationType::Coins;
  }
  engine::tasks::Task<> WaitForRewardAnimation([[maybe_unused]] AnimationRewardConfig config,
                                               engine::tasks::CancellationToken token) override {
    co_await engine::tasks::NextFrame(token);
  }
};

}  // namespace Lettora::Scripts::Runtime::Animations
