#pragma once
/// A daily puzzle gift the player has taken.

#include "foundations/streams/observable_contract.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

struct DailyPuzzleEndGameReward {
  ::Rewardables::RewardablePtr Reward;
  bool operator==(const DailyPuzzleEndGameReward&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
