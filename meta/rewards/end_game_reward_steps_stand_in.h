// Stand-in: leaves out the end-of-level reward table and its file; one endless step of a million stars that gives nothing, so no reward is ever due.
#pragma once

#include "engine/di/inject.h"
#include "meta/rewards/end_game_reward_steps.h"

namespace Lettora::Scripts::Runtime::EndGame {

class EndlessStepWithoutReward final : public IEndGameRewardsService {
 public:
  static constexpr int32_t kStars = 1'000'000;
  Common::Optional<Step> GetCurrentStep(int32_t) const override { return Common::Optional<Step>(Step{1, kStars, {}}, true); }
  int32_t ZeroStarsFromNbStars(int32_t stars) const override { return stars < kStars ? 0 : stars - stars % kStars; }
};

}  // namespace Lettora::Scripts::Runtime::EndGame
