#pragma once
/// The treasure chest beside the grid, its two tooltip zones, and the
/// foreground layer its coins fly across.

#include "engine/scene/camera.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// The chest and its tooltips go under the in-game menu's `root` (seen by `chestCamera`); the coin layer
/// goes on the foreground canvas `foreground`, seen by `foregroundCamera`.
void BuildTreasureChest(engine::scene::SceneBuilder& b, engine::scene::GameObject& root, const engine::scene::Camera& chestCamera,
                        engine::scene::GameObject& foreground, const engine::scene::Camera& foregroundCamera);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
