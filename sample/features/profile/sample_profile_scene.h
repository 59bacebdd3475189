#pragma once
/// The profile menu's scene parts on the sample's dark screens: the avatar,
/// the name field with its edit button, the grid of every avatar and the
/// close button, bound by the ids the menu's controller reads.
#include "engine/scene/scene_builder.h"

namespace SampleGame::Scripts::Runtime::Profile::Scene {

inline constexpr int kAvatarButtons = 6;

void BuildProfileMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace SampleGame::Scripts::Runtime::Profile::Scene
