#pragma once
/// What the daily and premium wheels tell other features of the rewards the
/// player takes from them.

#include <vector>

#include "foundations/streams/observable_contract.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// One value per reward that the player takes from the daily wheel.
class ISingleDailyRewardConsumedStream : public virtual Common::IObservable<::Rewardables::RewardablePtr> {};

/// A premium wheel spin was taken: its rewards, in the spin's order.
struct PremiumDailyRewardSpinConsumed {
  std::vector<::Rewardables::RewardablePtr> Rewards;
  bool operator==(const PremiumDailyRewardSpinConsumed&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
