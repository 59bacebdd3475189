/*
 * Keeps the step's rewards that the player may receive, then draws one with a chance in proportion
 * to its weight, asking the theme service about theme rewards and letting other types through.
 */
#include "game/levels/end/end_game_reward_choice.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::EndGame {

bool EndGameRewardChoice::CanReceiveReward(const ::Rewardables::IRewardable& rewardable, int32_t current,
                                           int32_t total) const {
  if (rewardable.GetRewardType() != static_cast<int32_t>(::Rewardables::RewardableType::Theme)) return true;
  return themes->GetUnlockedThemeWithStars(current, total).HasValue();
}

::Rewardables::RewardablePtr EndGameRewardChoice::GetReward(const Step& step, int32_t currentStars,
                                                            int32_t totalStars) {
  std::vector<const EndGameReward*> kept;
  int64_t sum = 0;
  for (const auto& reward : step.Rewards) {
    if (!reward.Reward || !CanReceiveReward(*reward.Reward, currentStars, totalStars)) continue;
    kept.push_back(&reward);
    sum += reward.Percent;
  }
  if (kept.empty()) {
    engine::core::Log::Error("End game step " + std::to_string(step.Id) + " has no reward to give");
    return nullptr;
  }
  // Draws in [0, sum): with weights 50, 30 and 20, a draw of 49 gives the first and 50 the second.
  // A sum of zero, below zero or above INT32_MAX, which Next could not take, gives the last kept
  // reward without a draw.
  if (sum > 0 && sum <= INT32_MAX) {
    const int32_t r = random->Next(static_cast<int32_t>(sum));
    int64_t running = 0;
    for (const auto* reward : kept) {
      running += reward->Percent;
      if (running > r) return reward->Reward;
    }
  }
  return kept.back()->Reward;
}

}  // namespace Lettora::Scripts::Runtime::EndGame
