#pragma once
/// What the collection of a mission's reward tells the rest of the game.

#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::Missions {

/// A collected mission reward is a timed discount: the discounts start it.
struct CollectTimedDiscountRewardFromMission {
  Rewardables::TimedDiscount Reward{Rewardables::TimedDiscountType{}, 0};
};

}  // namespace Lettora::Scripts::Runtime::Missions
