#pragma once
/// The burger menu's objects in the main scene: the grey back, the panel
/// with its entries, and the badge on the home screen's burger button.

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the menu on its own canvas and the badge under `homeBurgerButton`.
void BuildBurgerMenu(engine::scene::SceneBuilder& b, engine::scene::Canvas& canvas, engine::scene::GameObject& homeBurgerButton);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
