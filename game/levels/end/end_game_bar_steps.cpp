/*
 * Computes where the two end-of-level bars start and stop, then walks the steps a gain passes and
 * credits their rewards. InitProgressionBars changes nothing; its result goes to
 * GrantCompletedSteps with the same star total. That second call keeps the highest granted total
 * between gains, so replaying a gain does not pay twice.
 */
#include "game/levels/end/end_game_bar_steps.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

// Guards both walks: a step of zero or fewer stars would not move the threshold forward, and the
// loop might never end.
bool SpansStars(const Step& step, const char* table) {
  if (step.MaxStarsConfig > 0) return true;
  engine::core::Log::Error(std::string("End game ") + table + " step " + std::to_string(step.Id) +
                           " spans no star: the bar stops there");
  return false;
}

}  // namespace

ProgressBarConfig EndGameBarSteps::InitProgressionBars(int32_t totalStars, int32_t score) const {
  ProgressBarConfig c;
  c.startStars = totalStars - score;
  c.stepTheme = endGameRewardsThemes->GetCurrentStep(c.startStars);
  c.stepNoTheme = endGameRewardsNoTheme->GetCurrentStep(c.startStars).Value();
  c.zeroNoTheme = endGameRewardsNoTheme->ZeroStarsFromNbStars(c.startStars);
  // Without a usable theme step the theme fields keep their defaults, which draw that bar full
  // from 1 to 1.
  if (c.stepTheme.HasValue() && c.stepTheme.Value().MaxStarsConfig > 0) {
    const int32_t t = c.stepTheme.Value().MaxStarsConfig;
    c.zeroOnlyTheme = endGameRewardsThemes->ZeroStarsFromNbStars(c.startStars);
    c.onlyThemeStartPoint = static_cast<float>(c.startStars - c.zeroOnlyTheme) / static_cast<float>(t);
    c.onlyThemeEndPoint = std::min(1.0f, static_cast<float>(totalStars - c.zeroOnlyTheme) / static_cast<float>(t));
    c.totalShowTextOnlyTheme = std::min(totalStars - c.zeroOnlyTheme, t);
  }
  const int32_t n = c.stepNoTheme.MaxStarsConfig;
  if (n > 0) {
    // For example, a total of 25 with a score of 10 starts at 15. If the step begins at 10 and
    // spans 20, the bar runs from 0.25 to 0.75 and the text shows 15. A total of 35 would give
    // 1.25, capped at 1, with the text capped at 20.
    c.noThemeStartPoint = static_cast<float>(c.startStars - c.zeroNoTheme) / static_cast<float>(n);
    c.noThemeEndPoint = std::min(1.0f, static_cast<float>(totalStars - c.zeroNoTheme) / static_cast<float>(n));
  }
  c.totalShowTextNoTheme = std::min(totalStars - c.zeroNoTheme, n);
  return c;
}

CompletedSteps EndGameBarSteps::GrantCompletedSteps(const ProgressBarConfig& config, int32_t totalStars) {
  CompletedSteps done;
  // A gain that begins below the last one clears the mark, so its steps can be granted again. A
  // replay begins at the same total and keeps the mark.
  if (config.startStars < lastGainStart) grantedThrough = -1;
  lastGainStart = config.startStars;
  int32_t zero = config.zeroNoTheme;
  Step step = config.stepNoTheme;
  // Suppose the step begins at 0 and spans 10, the next spans 20, and the total is 35. The walk
  // completes steps at 10 and 30, then stops unless the following step spans 5 or fewer.
  while (SpansStars(step, "reward") && totalStars >= zero + step.MaxStarsConfig) {
    const int32_t n = zero + step.MaxStarsConfig;
    Step next = endGameRewardsNoTheme->GetCurrentStep(n).Value();
    zero = endGameRewardsNoTheme->ZeroStarsFromNbStars(n);
    // Steps at or below the mark are still walked, to reach later ones, but are neither granted
    // nor listed.
    if (n > grantedThrough) {
      grantedThrough = n;
      ::Rewardables::RewardablePtr reward = rewardChoice->GetReward(step, config.startStars, totalStars);
      // Must precede the next line, which moves the reward into the result.
      GiveCurrencyReward(reward.get());
      done.allRewardsNoThemeConfig.push_back({std::move(reward), next, zero});
    }
    step = std::move(next);
  }
  // Theme steps credit nothing here and are not checked against the mark, so a replay lists them
  // again.
  if (config.stepTheme.HasValue()) {
    zero = config.zeroOnlyTheme;
    step = config.stepTheme.Value();
    while (SpansStars(step, "theme") && totalStars >= zero + step.MaxStarsConfig) {
      const int32_t n = zero + step.MaxStarsConfig;
      zero = endGameRewardsThemes->ZeroStarsFromNbStars(n);
      Common::Optional<Step> next = endGameRewardsThemes->GetCurrentStep(n);
      done.allRewardsThemeConfig.push_back({next, zero});
      // The step that uses up the last theme is recorded with an empty successor before the walk
      // ends.
      if (!next.HasValue()) break;
      step = next.Value();
    }
  }
  done.gainReward = !done.allRewardsNoThemeConfig.empty() || !done.allRewardsThemeConfig.empty();
  return done;
}

void EndGameBarSteps::GiveCurrencyReward(const ::Rewardables::IRewardable* reward) {
  // The cast yields null both for a null reward and for one that is not a currency; the message
  // below tells the two apart.
  const auto* currency = dynamic_cast<const Currencies::Currency*>(reward);
  if (!currency) {
    engine::core::Log::Error(reward ? "End game reward of type " + std::to_string(reward->GetRewardType()) +
                                          " is not a currency: not granted"
                                    : std::string("End game step without a reward: nothing granted"));
    return;
  }
  balances->TryTransaction(currency->GetCurrencyType(), Currencies::CurrencyUpdateReason::EarnFromEndGame,
                           currency->Amount());
}

}  // namespace Lettora::Scripts::Runtime::EndGame
