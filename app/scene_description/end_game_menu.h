#pragma once
/// The end-of-level menu's objects in the main scene.

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the end-of-level menu below its animation root.
void BuildEndGameMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
