#pragma once
/// The full-screen reward animation as its callers use it: the animation kind
/// of a currency, and a flight that completes when it ends. It grants
/// nothing; the caller credits the reward itself.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "shared/currencies/currency_type.h"
#include "meta/rewards/animation_type.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::Animations {

/// Where a reward animation was asked from.
enum class AnimationSource : int32_t { EndGame = 1, InGameAd = 5 };

struct AnimationRewardConfig {
  AnimationRewardConfig() = default;
  AnimationRewardConfig(AnimationSource source, Entities::AnimationType type, ::Rewardables::RewardablePtr reward,
                        bool discount)
      : Source(source), Type(type), Rewards{std::move(reward)}, Discount(discount) {}

  AnimationSource Source = AnimationSource::EndGame;
  Entities::AnimationType Type = Entities::AnimationType::Coins;
  std::vector<::Rewardables::RewardablePtr> Rewards;
  bool Discount = false;
  std::string AssetsAddress;
  int32_t BundleType = 0;
};

class IAnimationRewardsController {
 public:
  virtual ~IAnimationRewardsController() = default;
  /// The animation kind that shows a reward of the currency.
  virtual Entities::AnimationType GetGiftTypeFromCurrencyType(Currencies::CurrencyType type) const = 0;
  /// Plays the full-screen animation; completes when it ends.
  virtual engine::tasks::Task<> WaitForRewardAnimation(AnimationRewardConfig config,
                                                       engine::tasks::CancellationToken token) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Animations
