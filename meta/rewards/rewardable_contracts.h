#pragma once
/// The rewardable model every reward of the game shares: a reward object
/// knows its reward type; the registry turns a stored reward type and JSON
/// configuration into a reward by asking its factories in the order they were
/// added, the first present answer winning, and names any reward.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "foundations/optional/optional.h"

namespace Rewardables {

/// The reward type numbers of the stored form.
enum class RewardableType : int32_t {
  Currency = 1,
  Theme = 2,
  StopAds = 3,
  TimedDiscount = 4,
  ShopFlashSales = 5,
  TreasureChestKey = 6,
  InfiniteHourglass = 7,
  AvatarPart = 8,
  CollectionImagePart = 9,
  LeaderboardTrophy = 10,
  PremiumDailyRewardSpin = 11,
};

class IRewardable {
 public:
  virtual ~IRewardable() = default;
  /// A RewardableType value.
  virtual int32_t GetRewardType() const = 0;
};

using RewardablePtr = std::shared_ptr<const IRewardable>;

/// A reward that lasts until a date.
class ITimeLimitedRewardable : public IRewardable {
 public:
  virtual engine::core::DateTime End() const = 0;
};

class IRewardableFactory {
 public:
  virtual ~IRewardableFactory() = default;
  /// Empty when the type is not the factory's own or its JSON fails.
  virtual Common::Optional<RewardablePtr> Get(int32_t type, std::string_view jsonObject) = 0;
  /// Empty when the reward is not the factory's own.
  virtual Common::Optional<std::string> GetRewardName(const IRewardable& rewardable) = 0;
};

class IRewardablesController {
 public:
  virtual ~IRewardablesController() = default;
  virtual void AddFactory(std::shared_ptr<IRewardableFactory> factory) = 0;
  virtual Common::Optional<RewardablePtr> GetRewardable(int32_t type, std::string_view paramsJson) = 0;
  virtual std::string GetRewardableName(const IRewardable& rewardable) = 0;
};

}  // namespace Rewardables
