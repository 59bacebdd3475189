#pragma once
/// The options menu's objects in the main scene: its title, its four switches,
/// its language button with the languages panel, its help button and its back button.

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the options menu below its animation root.
void BuildOptionsMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
