#pragma once
/// The steps of the end-of-level bars: where each bar starts and ends for a
/// star gain, and the completed steps of the gain, granted before anything
/// moves so that a skipped or cancelled animation never loses a reward.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "game/levels/end/end_game_reward_choice.h"
#include "game/levels/end/end_game_rewards.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::EndGame {

/// The bars at the start of a gain (stars before it: totalStars - score).
struct ProgressBarConfig {
  int32_t startStars = 0;
  Step stepNoTheme;
  Common::Optional<Step> stepTheme;  ///< empty when no theme is left
  int32_t zeroNoTheme = 0;
  int32_t zeroOnlyTheme = 0;
  int32_t totalShowTextNoTheme = 0;
  int32_t totalShowTextOnlyTheme = 0;
  /// Fill fractions of the two bars (the theme bar full when no theme is left).
  float noThemeStartPoint = 0, noThemeEndPoint = 0;
  float onlyThemeStartPoint = 1, onlyThemeEndPoint = 1;
};

struct NoThemeRewardStep {
  ::Rewardables::RewardablePtr reward;  ///< null when the step had nothing to give
  Step targetNext;
  int32_t targetNextStarsZero = 0;
};

struct ThemeRewardStep {
  Common::Optional<Step> newStep;
  int32_t starsZero = 0;
};

struct CompletedSteps {
  std::vector<NoThemeRewardStep> allRewardsNoThemeConfig;
  std::vector<ThemeRewardStep> allRewardsThemeConfig;
  bool gainReward = false;
};

class EndGameBarSteps {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"EndGameRewards/NoThemes", IEndGameRewardsService>,
                                  engine::di::Id<"EndGameRewards/Themes", IEndGameRewardsService>, EndGameRewardChoice,
                                  Currencies::ICurrenciesBalanceController>;
  EndGameBarSteps(std::shared_ptr<IEndGameRewardsService> endGameRewardsNoTheme,
                  std::shared_ptr<IEndGameRewardsService> endGameRewardsThemes,
                  std::shared_ptr<EndGameRewardChoice> rewardChoice,
                  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances)
      : endGameRewardsNoTheme(std::move(endGameRewardsNoTheme)),
        endGameRewardsThemes(std::move(endGameRewardsThemes)),
        rewardChoice(std::move(rewardChoice)),
        balances(std::move(balances)) {}

  ProgressBarConfig InitProgressionBars(int32_t totalStars, int32_t score) const;
  /// Every step the gain completes, in order; each no-theme step's reward is
  /// granted here, once: a step already granted (the same gain shown again,
  /// as a second tap replays it) is left out. A step spanning no star ends
  /// the walk with an error line.
  CompletedSteps GrantCompletedSteps(const ProgressBarConfig& config, int32_t totalStars);
  /// Credits a currency reward (EarnFromEndGame); any other reward is skipped with an error line.
  void GiveCurrencyReward(const ::Rewardables::IRewardable* reward);

 private:
  std::shared_ptr<IEndGameRewardsService> endGameRewardsNoTheme;
  std::shared_ptr<IEndGameRewardsService> endGameRewardsThemes;
  std::shared_ptr<EndGameRewardChoice> rewardChoice;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
  /// The star total at which the last granted no-theme step ended, and where
  /// the last gain began: a gain that begins lower (the balance went
  /// down) may complete those steps again.
  int64_t grantedThrough = -1;
  int64_t lastGainStart = -1;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
