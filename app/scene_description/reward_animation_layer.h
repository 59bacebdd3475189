#pragma once
/// The full-screen reward animation's layer in the main scene, above every menu.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the layer on a camera and canvas of its own at `depth`, dressed in placeholder art.
void BuildRewardAnimationLayer(engine::scene::SceneBuilder& b, float depth);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
