#pragma once
/// The prestige bar's scene: the season's name over a strip window, the strip
/// with its track, fill, markers and the value label riding the fill's end.
/// Hidden until the menu shows it.

#include "engine/scene/scene_builder.h"
#include "services/leaderboards/prestige_bar.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

struct PrestigeBarLayout {
  engine::core::Vector2 position{0, 0};
  float width = 900;
  float homothesieFactor = 1.6f;
};

LeaderboardSeasonPrestigePointsProgressExposer& BuildPrestigeBar(engine::scene::SceneBuilder& b,
                                                                 engine::scene::GameObject& parent,
                                                                 const PrestigeBarLayout& layout);

}  // namespace Lettora::Scripts::Runtime::Leaderboard
