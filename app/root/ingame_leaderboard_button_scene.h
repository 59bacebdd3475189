#pragma once
/// The in-game header's leaderboard button, added to the in-game menu of a
/// built main scene: a cup drawn in shapes, hidden until the leaderboard
/// says a period runs with the player in it.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::Root {

void BuildInGameLeaderboardButton(engine::scene::SceneBuilder& b);

}  // namespace Lettora::Scripts::Runtime::Root
