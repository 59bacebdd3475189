#pragma once
/// The full-screen reward animation's layer in the main scene, above every menu.

#include "engine/scene/camera.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Above the popups' overlay and the home screen's tips.
inline constexpr int kRewardAnimationSortingOrder = 30;

/// Builds the layer on an overlay canvas of its own, dressed in placeholder art; its coins fly
/// through `flightCamera` (any camera: the layer's points go to the screen and back through it).
void BuildRewardAnimationLayer(engine::scene::SceneBuilder& b, engine::scene::Camera& flightCamera);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
