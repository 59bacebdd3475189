#pragma once
/// The two kinds that show content loaded by address: where the avatar parts
/// stand for two, four or six pictures, and the order, buttons and asset
/// addresses of a bundle's bonus rewards.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "meta/rewards/animation/animation_rewards_neighbours.h"

namespace Lettora::Scripts::Runtime::Animations {

/// Two, four or six local positions in the avatar layout.
class AnimationPositionTuple {
 public:
  AnimationPositionTuple(engine::core::Vector3 a, engine::core::Vector3 b);
  AnimationPositionTuple(engine::core::Vector3 a, engine::core::Vector3 b, engine::core::Vector3 c, engine::core::Vector3 d);
  AnimationPositionTuple(engine::core::Vector3 a, engine::core::Vector3 b, engine::core::Vector3 c, engine::core::Vector3 d,
                         engine::core::Vector3 e, engine::core::Vector3 f);
  int Count() const { return count_; }
  /// std::out_of_range outside 0 to Count() - 1.
  engine::core::Vector3 Item(int i) const;

 private:
  std::array<engine::core::Vector3, 6> items_{};
  int count_ = 0;
};

struct AvatarLayout {
  AnimationPositionTuple positions;
  engine::core::Vector3 scale;
};

/// The layout of `count` pictures; std::runtime_error "Avatar Part Number not configured {0}" for other counts.
AvatarLayout AvatarLayoutFor(int count);

/// The bundle's bonus rewards, coins left out, in the order their slots show them.
class BundleRewards {
 public:
  explicit BundleRewards(const IAnimationRewardReader& reader) : reader_(&reader) {}
  bool RewardIsCoin(const ::Rewardables::IRewardable& reward) const;
  bool RewardIsBonus(const ::Rewardables::IRewardable& reward) const;
  /// Two as hint, reveal, shuffle; three as reveal, shuffle, hint; more than three, a twice-given
  /// currency or a reward that is no bonus raise std::runtime_error.
  std::vector<ShownCurrency> GetSortedRewardsNoCoins(const AnimationRewardConfig& config) const;
  /// The address of the object a bonus shows; std::runtime_error or std::out_of_range otherwise.
  static std::string GetAdressableForReward(Currencies::CurrencyType type);

 private:
  const IAnimationRewardReader* reader_;
};

/// The bundle's looks by their base and lid addresses.
std::array<std::string, 2> BundleAddresses(AnimationRewardBundleType type);

}  // namespace Lettora::Scripts::Runtime::Animations
