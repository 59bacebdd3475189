#pragma once
/// The full-screen reward animation's layer in the main scene, above every menu.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the layer on an overlay canvas of its own, dressed in placeholder art.
void BuildRewardAnimationLayer(engine::scene::SceneBuilder& b);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
