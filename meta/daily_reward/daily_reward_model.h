#pragma once
/// The daily wheel's model without a screen: its configuration (read once at
/// start-up), the premium wheel's table, the weighted draw both wheels share,
/// and the stored form of the spins of the current period.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "meta/rewards/daily_reward_contracts.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/rewards/rewardable_json.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// One row of the wheel's table.
struct RewardAndWeight {
  int32_t Weight = 0;
  ::Rewardables::RewardablePtr Reward;
};

class DailyRewardConfiguration final : public IDailyRewardConfiguration {
 public:
  bool featureAvailable = true;
  /// Hours in one period.
  double timeInterval = 8;
  bool displayAutomaticallyPopup = false;
  bool sendNotificationAvailable = true;
  std::vector<RewardAndWeight> rewardsAndWeights;
  int32_t availableFromLevel = 4;

  bool FeatureAvailable() const override { return featureAvailable; }
  bool DisplayAutomaticallyPopup() const override { return displayAutomaticallyPopup; }
};

/// The rows of "daily_bonus_values" ({"rws": [{"rw": reward, "pc": weight}]})
/// that a factory of `registry` builds, in order; a refused reward is left out.
/// Throws std::invalid_argument on text that is not that form.
std::vector<RewardAndWeight> ReadDailyRewardValues(std::string_view text, ::Rewardables::IRewardablesController& registry);

/// One entry of the wheel: a single currency or a bundle.
struct RewardsAndWeight {
  int32_t Weight = 0;
  std::vector<::Rewardables::RewardablePtr> Rewards;
};

/// The entries of "premium_daily_bonus_values" ({"confs":[{"rws":[...],"pc":w}]});
/// a reward no factory builds is left out, its entry kept with its weight.
/// Throws std::invalid_argument on text that is not that form.
std::vector<RewardsAndWeight> ReadPremiumDailyRewardValues(std::string_view text, ::Rewardables::IRewardablesController& registry);

/// The weighted pick of both wheels: the first index whose running sum of
/// weights is at least `r` (so the first entry also wins at r = 0), or -1 when
/// no entry reaches it.
int WeightedPick(const std::vector<int32_t>& weights, int64_t r);

/// The stored form of a reward the daily wheel can grant: a currency as
/// {"ct","ca"}, a timed discount as {"t","d"}, a flash sale as {"d"}. Throws
/// std::out_of_range for a theme, an ad removal or any other type.
::Rewardables::RewardableJson DailyRewardableJson(const ::Rewardables::IRewardable& reward);

/// The spins of the current period ("DailyReward_ConsumeBoxInfo").
struct DailyRewardBoxSave {
  struct Box {
    int32_t BoxIndex = 0;
    ::Rewardables::RewardableJson Rewardable;
    bool operator==(const Box&) const = default;
  };
  std::vector<Box> BoxList;
  std::vector<::Rewardables::RewardableJson> PossibleRewards;
  bool SeenAds = false;
  bool operator==(const DailyRewardBoxSave&) const = default;

  /// {"BoxList":[{"BoxIndex":i,"Rewardable":{...}}],"PossibleRewards":[...],"SeenAds":b}, compact.
  std::string ToText() const;
  /// Throws std::invalid_argument, naming the fault, on any other text.
  static DailyRewardBoxSave Parse(std::string_view text);
};

/// The preference keys of the daily wheel.
struct DailyRewardPlayerPrefKeys {
  static constexpr std::string_view LastConsumedDateTime = "DailyReward_LastConsumedDateTime";
  static constexpr std::string_view ConsumeBoxInfo = "DailyReward_ConsumeBoxInfo";
  /// Where a box info that does not read is kept aside.
  static constexpr std::string_view ConsumeBoxInfoAside = "DailyReward_ConsumeBoxInfo.bak";
  static constexpr std::string_view ConsumedCount = "DailyReward_ConsumedCount";
};

/// The stored form of a date: "MM/dd/yyyy HH:mm:ss", invariant culture.
inline constexpr std::string_view kDailyRewardDateFormat = "MM/dd/yyyy HH:mm:ss";

}  // namespace Lettora::Scripts::Runtime::DailyReward
