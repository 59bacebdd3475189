#pragma once
/// What lies around the options menu in the main scene: the grey background
/// under the full-screen menus, and the help popup (the language confirmation is the shared choice popup).

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// A canvas of its own at camera depth `depth`, under the menus drawn after it.
void BuildMenusGrayBackground(engine::scene::SceneBuilder& b, float depth);
void BuildHelpPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
