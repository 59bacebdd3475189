#pragma once
/// The full-screen reward animation as its callers use it: the request, the
/// published status, the two signals the currency counters follow and the
/// currency-to-kind tables. It grants nothing; the caller credits the reward
/// itself.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "meta/rewards/animation_type.h"
#include "meta/rewards/rewardable_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Animations {

/// The feature that asks for a reward animation.
enum class AnimationSource : int32_t {
  None = 0,
  DebugPanel = 1,
  DailyReward = 2,
  PremiumDailyReward = 3,
  EndGame = 4,
  InGameAd = 5,
  AchievementsPopup = 6,
  InGameRewardAchievementSection = 7,
  PostShopPopup = 8,
  QuizMenu = 9,
  DailyPuzzle = 10,
  Shop = 11,
  InGame = 12,
  HourglassBuyPopup = 13,
  Leaderboard = 14,
  DailyMissionRewardCollectionPopup = 15,
  Profile = 16,
};

/// The look of the bundle box.
enum class AnimationRewardBundleType : int32_t { None = 0, Stone = 1, Bronze = 2, Silver = 3, Gold = 4, Jade = 5, Diamond = 6 };

/// The kinds of timed discount that a gift animation can show.
enum class TimedDiscountType : int32_t {
  BonusWordStarBoost = 1,
  RevealLetter = 2,
  RevealWord = 3,
  Shuffle = 4,
  AdFreeDoubleStars = 5,
  AdFreeTripleStars = 6,
};

/// One request of the reward animation.
struct AnimationRewardConfig {
  using Rewardables = std::vector<::Rewardables::RewardablePtr>;

  AnimationRewardConfig() = default;
  AnimationRewardConfig(AnimationSource source, Entities::AnimationType type, ::Rewardables::RewardablePtr reward,
                        bool discount)
      : Source(source), Type(type), Rewards{std::move(reward)}, Discount(discount) {}
  AnimationRewardConfig(AnimationSource source, Entities::AnimationType type, Rewardables rewards, bool discount)
      : Source(source), Type(type), Rewards(std::move(rewards)), Discount(discount) {}
  AnimationRewardConfig(AnimationSource source, Entities::AnimationType type, std::vector<std::string> assetsAddress)
      : Source(source), Type(type), AssetsAddress(std::move(assetsAddress)) {}
  AnimationRewardConfig(AnimationSource source, Entities::AnimationType type, Rewardables rewards,
                        AnimationRewardBundleType bundleType)
      : Source(source), Type(type), Rewards(std::move(rewards)), BundleType(bundleType) {}

  AnimationSource Source = AnimationSource::None;
  Entities::AnimationType Type = Entities::AnimationType::None;
  /// Shared with the caller.
  Rewardables Rewards;
  bool Discount = false;
  /// The avatar pictures' asset addresses (avatar kinds only).
  std::vector<std::string> AssetsAddress;
  AnimationRewardBundleType BundleType = AnimationRewardBundleType::None;
};

struct AnimationRewardsStatus {
  bool OnGoing = false;
  AnimationSource Source = AnimationSource::None;
  Entities::AnimationType Type = Entities::AnimationType::None;
  bool operator==(const AnimationRewardsStatus&) const = default;
};

/// The coins have reached their counter: count up from here.
struct AnimationRewardsStartCoinsIncrement {
  bool operator==(const AnimationRewardsStartCoinsIncrement&) const = default;
};
/// The flash-sale gift is open: show its icon.
struct AnimationRewardsShowFlashSalesIcon {
  bool operator==(const AnimationRewardsShowFlashSalesIcon&) const = default;
};

class IAnimationRewardsController {
 public:
  virtual ~IAnimationRewardsController() = default;
  /// Starts the animation and returns at once; a failure is only logged.
  virtual void PlayRewardAnimation(AnimationRewardConfig givenConfig, engine::tasks::CancellationToken token) = 0;
  /// Plays one animation; completes once the layer is hidden and the status
  /// reset. A request made while another plays waits for it first.
  virtual engine::tasks::Task<> WaitForRewardAnimation(AnimationRewardConfig givenConfig,
                                                       engine::tasks::CancellationToken token) = 0;
  /// Coins, the three bonuses and triple stars; std::out_of_range naming "type" otherwise.
  virtual Entities::AnimationType GetGiftTypeFromCurrencyType(Currencies::CurrencyType type) const = 0;
  /// Coins and the three bonuses; std::out_of_range naming "type" otherwise.
  virtual Entities::AnimationType GetNoGiftAnimationFromCurrencyType(Currencies::CurrencyType type) const = 0;
  /// The four bonus discounts; std::out_of_range naming "type" otherwise.
  virtual Entities::AnimationType GetGiftAnimationFromTimedDiscountType(TimedDiscountType type) const = 0;
  /// Notifies only on change; a new subscriber hears the current value.
  virtual const engine::rx::IReadOnlyReactiveProperty<AnimationRewardsStatus>& Status() const = 0;
  virtual engine::rx::Observable<AnimationRewardsStartCoinsIncrement> StartCoinsIncrement() const = 0;
  virtual engine::rx::Observable<AnimationRewardsShowFlashSalesIcon> ShowFlashSalesIcon() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::Animations
