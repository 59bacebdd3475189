#pragma once
/// The leaderboard menu's scene parts as the scene description sets them:
/// the state blocks, the two countdown texts, the rows of the ranked list
/// with the pinned copy of the player's row, and the period result card.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "services/leaderboards/prestige_bar.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

/// One row of the ranked list; the highlight marks the player's own row.
struct LeaderboardRowView {
  engine::scene::GameObject* Root = nullptr;
  engine::scene::GameObject* Highlight = nullptr;
  engine::scene::Text* RankText = nullptr;
  engine::scene::Text* NameText = nullptr;
  engine::scene::Text* ScoreText = nullptr;
  engine::scene::Text* RewardText = nullptr;
  /// The whole row's touch area; only the player's own row answers it.
  engine::scene::Button* Button = nullptr;
};

class LeaderboardMenuExposer final : public engine::scene::Behaviour {
 public:
  /// Played at each opening and at the quit; the hide of the menu leaves the screen as the opening ends.
  engine::scene::PlayableDirector* EnableLeaderboardPlayable = nullptr;
  engine::scene::PlayableDirector* CloseLeaderboardPlayable = nullptr;
  engine::scene::Button* LeaderboardMenuQuitButton = nullptr;
  engine::scene::GameObject* RemainingTimeRoot = nullptr;
  engine::scene::GameObject* ActivePeriodRoot = nullptr;
  engine::scene::GameObject* NoCurrentPeriodRoot = nullptr;
  engine::scene::GameObject* UserHasNotPlayedThisPeriodRoot = nullptr;
  engine::scene::Button* UserHasNotPlayedThisPeriodPlayButton = nullptr;
  /// Shown while the game service cannot be reached or refuses: the menu says so and the player leaves.
  engine::scene::GameObject* UnavailableRoot = nullptr;
  engine::scene::Text* LeaderboardPeriodEndText = nullptr;
  engine::scene::Text* NextLeaderboardPeriodText = nullptr;
  /// The rows in sight, top first.
  std::vector<LeaderboardRowView> Rows;
  /// The player's row kept at the list's bottom edge while the player's rank lies below the rows in sight.
  LeaderboardRowView PinnedRow;
  // The period result: rank and rewards, closed by its button.
  engine::scene::GameObject* ResultRoot = nullptr;
  engine::scene::Text* ResultRankText = nullptr;
  engine::scene::Text* ResultRewardText = nullptr;
  /// The season's prestige balance: the balance before the result, counted up to the new one by the collect.
  engine::scene::Text* ResultPrestigeText = nullptr;
  engine::scene::Button* ResultCloseButton = nullptr;
  /// The season's prestige bar; its container is shown once the season is prepared.
  LeaderboardSeasonPrestigePointsProgressExposer* PrestigePointsProgressExposer = nullptr;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
