#pragma once
/// What the end-of-level menu reads of the step reward tables and of the
/// themes unlocked by stars. The tables themselves (their files and loading)
/// belong to the reward animations; these are their contracts as the menu
/// uses them.

#include <cstdint>
#include <vector>

#include "foundations/optional/optional.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/themes/colors_and_backgrounds.h"

namespace Lettora::Scripts::Runtime::EndGame {

/// One candidate reward of a step, weighted in the draw.
struct EndGameReward {
  int32_t Percent = 0;
  ::Rewardables::RewardablePtr Reward;
};

/// One step of a table: it spans MaxStarsConfig stars after the steps before it.
struct Step {
  int32_t Id = 0;
  int32_t MaxStarsConfig = 0;
  std::vector<EndGameReward> Rewards;
};

/// A step table ("EndGameRewards/NoThemes" or "EndGameRewards/Themes").
class IEndGameRewardsService {
 public:
  virtual ~IEndGameRewardsService() = default;
  /// The step holding `stars`; empty past the end of a table that does not loop.
  virtual Common::Optional<Step> GetCurrentStep(int32_t stars) const = 0;
  /// The first star of the step holding `stars`.
  virtual int32_t ZeroStarsFromNbStars(int32_t stars) const = 0;
};

/// A table whose steps do not all span at least one star would never let the
/// bars move past such a step: its loader refuses it.
inline bool StepsSpanStars(const std::vector<Step>& steps) {
  for (const auto& step : steps)
    if (step.MaxStarsConfig <= 0) return false;
  return true;
}

/// The themes unlocked by the star balance.
class IStarThemesUnlocks {
 public:
  virtual ~IStarThemesUnlocks() = default;
  /// The first star-unlocked theme whose required stars r satisfy current < r <= total.
  virtual Common::Optional<Themes::ColorsAndBackGround> GetUnlockedThemeWithStars(int32_t current,
                                                                                  int32_t total) const = 0;
  /// The star-unlocked theme with the highest required stars.
  virtual Common::Optional<Themes::ColorsAndBackGround> LastUnlockedTheme() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
