#pragma once
/// The level menu's objects in the main scene: the way back, the header of
/// the current category with its arrows to the neighbouring ones, and the
/// recycling list of its levels, two to a row ("Splash/LevelList").

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the level menu below its animation root.
void BuildLevelMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
