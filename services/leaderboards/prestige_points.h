#pragma once
/// The season's prestige points: preparing a season (its reward steps, the
/// balance back to 0 the first time a season other than the last seen one is
/// prepared, the gauge maximum) and the steps a period reward crosses, each
/// won once with one reward drawn by weight among those still givable.
///
/// | balance before | after | goals 50, 100, 150, 200 | won steps |
/// |----------------|-------|-------------------------|-----------|
/// | 40             | 160   |                         | 0, 1, 2   |
/// | 50             | 100   |                         | 1         |
/// | 60             | 90    |                         | none      |
///
/// A step with no givable reward gives coins ("leaderboard_coin_reward_Fallback_config",
/// or "..._Last_Fallback_config" on the largest goal). Everything credited here
/// has reason EarnFromLeaderboard; the reset has ResetAfterSeasonChange.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "foundations/result/result.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/config/config_values.h"
#include "services/leaderboards/leaderboard_period_services.h"
#include "services/leaderboards/season_rewards_configuration.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

/// A drawn avatar fragment: the category's index and the avatar's position in it.
using LeaderboardAvatarFragment = std::pair<int32_t, int32_t>;
using LeaderboardFragmentsResult = Brovik::Common::Result<std::vector<LeaderboardAvatarFragment>, std::string>;

/// The avatar collection as the season's rewards use it.
class ILeaderboardAvatarFragments {
 public:
  virtual ~ILeaderboardAvatarFragments() = default;
  virtual bool CanDrawCommon() const = 0;
  virtual bool CanDrawTrophy() const = 0;
  virtual LeaderboardFragmentsResult DrawCommon(int32_t amount) = 0;
  virtual LeaderboardFragmentsResult DrawTrophy(int32_t amount) = 0;
};

/// Currency rewards, whose class lives above this layer: read one, make coins.
class ILeaderboardCurrencyRewards {
 public:
  struct Amount {
    Currencies::CurrencyType Type = Currencies::CurrencyType::Coins;
    int32_t Value = 0;
  };
  virtual ~ILeaderboardCurrencyRewards() = default;
  /// Empty when the reward is not a currency.
  virtual std::optional<Amount> AsCurrency(const ::Rewardables::IRewardable& reward) const = 0;
  virtual ::Rewardables::RewardablePtr Coins(int32_t amount) const = 0;
};

/// One step reward won.
struct LocalRewardInfo {
  ::Rewardables::RewardablePtr reward;
  ::Rewardables::RewardableType rewardType = ::Rewardables::RewardableType::Currency;
  std::vector<LeaderboardAvatarFragment> avatarFragment;
};

struct LeaderboardWonStep {
  int32_t Index = 0;
  int32_t Goal = 0;
  LocalRewardInfo Reward;
};

/// Plays a won step's reward; it credits nothing.
class ILeaderboardStepRewardAnimations {
 public:
  virtual ~ILeaderboardStepRewardAnimations() = default;
  virtual engine::tasks::Task<> Play(const LocalRewardInfo& reward, engine::tasks::CancellationToken token) = 0;
};

/// A prepared season: its steps, and whether its preparation put the balance back to 0 (and from what).
struct LeaderboardPreparedSeason {
  int32_t SeasonId = 0;
  LeaderboardSingleSeasonRewardsConfiguration Configuration;
  std::optional<int32_t> ResetFrom;
};

using PreparedSeasonResult = Brovik::Common::Result<LeaderboardPreparedSeason, std::string>;
using WonStepsResult = Brovik::Common::Result<std::vector<LeaderboardWonStep>, std::string>;
using GainedRewardResult = Brovik::Common::Result<LocalRewardInfo, std::string>;

/// Also the season's gauge maximum, which the game hands the currencies' analytics.
class LeaderboardPrestigePoints final {
 public:
  static constexpr const char* kFallbackKey = "leaderboard_coin_reward_Fallback_config";
  static constexpr const char* kLastFallbackKey = "leaderboard_coin_reward_Last_Fallback_config";
  /// A uniform whole number from 0 to below its argument.
  using RandomBelow = std::function<int32_t(int32_t)>;
  struct Candidate {
    ::Rewardables::RewardablePtr Reward;
    int32_t Weight = 0;
  };
  struct Parts {
    std::shared_ptr<LeaderboardConfigurationsController> configurations;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
    std::shared_ptr<LeaderboardLastSeenSeasonService> lastSeen;
    std::shared_ptr<ILeaderboardCurrencyRewards> currencies;
    std::shared_ptr<ILeaderboardAvatarFragments> avatars;  ///< null: no avatar reward can be given
    RandomBelow random;
  };
  explicit LeaderboardPrestigePoints(Parts parts) : d(std::move(parts)) {}

  /// The season's steps for its middle month; resets the balance on a season
  /// other than the last seen one. Throws SeasonRewardsConfigurationNotFound
  /// when no step list fits the month.
  engine::tasks::Task<PreparedSeasonResult> InitLeaderboardPrestigePointResult(int32_t seasonId, engine::core::DateTime start,
                                                                              engine::core::DateTime end,
                                                                              engine::tasks::CancellationToken token);
  void ResetPrestigePoint();
  int32_t Balance() const;
  /// Draws and credits one reward per step of the prepared season whose goal
  /// lies in (oldBalance, newBalance], in step order. A failed draw stops there;
  /// the steps before it stay credited.
  WonStepsResult GainCrossedSteps(int32_t oldBalance, int32_t newBalance);
  GainedRewardResult GainReward(const std::vector<Candidate>& candidates);
  /// The first candidate whose running weight reaches x, x uniform in [0, total).
  ::Rewardables::RewardablePtr WeightedDraw(const std::vector<Candidate>& candidates);

  int32_t GetMaxGauge() const { return currentMaxGauge; }
  /// The menu left the screen: the gauge reads 0 until a season is prepared again.
  void ResetMaxGauge() { currentMaxGauge = 0; }
  const std::optional<LeaderboardSingleSeasonRewardsConfiguration>& Configuration() const { return configuration; }

 private:
  std::vector<Candidate> Givable(const LeaderboardSeasonRewardsStepConfiguration& step) const;

  Parts d;
  int32_t currentMaxGauge = 0;
  std::optional<LeaderboardSingleSeasonRewardsConfiguration> configuration;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
