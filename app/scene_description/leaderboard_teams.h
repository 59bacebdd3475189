#pragma once
/// The ranking menu's teams panel: its Teams button in the menu, the tabs, the four recycling lists (the group's
/// teams and members, the top teams, the team's members) on one row template, and the notice, bound as
/// "LeaderboardMenu/Teams" with its lists and template under that name.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildLeaderboardTeamsPanel(engine::scene::SceneBuilder& b, engine::scene::GameObject& screen);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
