#pragma once
/// The end-of-level step tables ("EndGameRewards/NoThemes" and
/// "EndGameRewards/Themes") as the end-of-level menu reads them. A step
/// spans MaxStarsConfig stars after the steps before it; the no-theme table
/// goes on with its last steps for ever, the theme table ends once every
/// theme is unlocked.

#include <cstdint>
#include <string>
#include <vector>

#include "foundations/optional/optional.h"
#include "meta/rewards/rewardable_contracts.h"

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
  /// "Id: <id> - MaxStarsConfig: <stars> - NbRewards: <count>".
  std::string ToString() const {
    return "Id: " + std::to_string(Id) + " - MaxStarsConfig: " + std::to_string(MaxStarsConfig) +
           " - NbRewards: " + std::to_string(Rewards.size());
  }
};

/// A step table ("EndGameRewards/NoThemes" or "EndGameRewards/Themes").
class IEndGameRewardsService {
 public:
  virtual ~IEndGameRewardsService() = default;
  virtual Step FirstStep() const = 0;
  /// The step holding `stars`; empty past the end of a table that does not loop.
  virtual Common::Optional<Step> GetCurrentStep(int32_t stars) const = 0;
  /// The step after the step of this id: id + 1, else the first step of the
  /// repeating window, else empty.
  virtual Common::Optional<Step> GetNextStep(int32_t id) const = 0;
  /// The first star of the step holding `stars` (`stars` itself past the end).
  virtual int32_t ZeroStarsFromNbStars(int32_t stars) const = 0;
  /// The star total at which the step holding `stars` ends, or 0 past the end.
  virtual int32_t MaxStarsStepFromStars(int32_t stars) const = 0;
};

/// A table whose steps do not all span at least one star would never let the
/// bars move past such a step: its loader refuses it.
inline bool StepsSpanStars(const std::vector<Step>& steps) {
  for (const auto& step : steps)
    if (step.MaxStarsConfig <= 0) return false;
  return true;
}

}  // namespace Lettora::Scripts::Runtime::EndGame
