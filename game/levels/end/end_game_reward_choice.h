#pragma once
/// Picks the reward of one completed step of the end-of-level table: a draw
/// by weight among the rewards the player may receive (a theme reward only
/// when a theme unlocks within the star gain).

#include <cstdint>
#include <memory>

#include "engine/core/random.h"
#include "engine/di/inject.h"
#include "game/levels/end/end_game_rewards.h"

namespace Lettora::Scripts::Runtime::EndGame {

class EndGameRewardChoice {
 public:
  using Inject = engine::di::Deps<IStarThemesUnlocks, engine::core::IRandom>;
  EndGameRewardChoice(std::shared_ptr<IStarThemesUnlocks> themes, std::shared_ptr<engine::core::IRandom> random)
      : themes(std::move(themes)), random(std::move(random)) {}

  bool CanReceiveReward(const ::Rewardables::IRewardable& rewardable, int32_t current, int32_t total) const;
  /// The reward given for the completed step, `currentStars` and `totalStars`
  /// the counts before and after the gain. Null, with an error line, when the
  /// step keeps no reward the player may receive.
  ::Rewardables::RewardablePtr GetReward(const Step& step, int32_t currentStars, int32_t totalStars);

 private:
  std::shared_ptr<IStarThemesUnlocks> themes;
  std::shared_ptr<engine::core::IRandom> random;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
