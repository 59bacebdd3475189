#pragma once
/// The leaderboard menu: the period's countdown, the ranked list with the player's pinned row, the blocks of the
/// other states, the unavailable notice and the period result card, bound as "LeaderboardMenu".
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildLeaderboardMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The no-season popup on the popup layer: its card, bound as "LeaderboardNoSeasonPopUp" (its tap to continue)
/// and "Popup/LeaderboardNoSeason/Root".
void BuildLeaderboardPopups(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
