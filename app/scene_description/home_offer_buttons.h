#pragma once
/// The home screen's selling buttons: ad removal, and the bundle offer with
/// its picture and countdown.
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds both buttons below the home menu's root.
void BuildHomeOfferButtons(engine::scene::SceneBuilder& b, engine::scene::GameObject& menu);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
