#pragma once
/// The leaderboard menu: the period's countdown, the ranked list with the player's pinned row, the blocks of the
/// other states, the unavailable notice, the period result card with its counting prestige balance, and the
/// opening and closing timelines, bound as "LeaderboardMenu"; and its teams panel.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildLeaderboardMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The no-season and new-period popups on the popup layer: their cards, bound as "LeaderboardNoSeasonPopUp" and
/// "LeaderboardNewPeriodPresentationPopUp" (their tap to continue) and "Popup/<name>/Root".
void BuildLeaderboardPopups(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
