#pragma once
/// The scene parts of the sample's leaderboard, profile and languages panel,
/// added to the menus they belong to.
#include <string_view>

#include "engine/scene/scene_builder.h"

namespace SampleGame::Scripts::SceneDescription {

/// What `menu`'s screen holds of these features, under its animation root.
void BuildSocialMenuContent(engine::scene::SceneBuilder& b, engine::scene::GameObject& root, std::string_view menu);

}  // namespace SampleGame::Scripts::SceneDescription
