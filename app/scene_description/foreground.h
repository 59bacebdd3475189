#pragma once
/// The foreground canvas above every menu: the tip box with its three zones,
/// the grey background, the highlight layer with its window and border, the
/// pointing hand and the busy overlay with its spinner.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the foreground's camera (at `depth`, above the menus) and canvas.
void BuildForeground(engine::scene::SceneBuilder& b, float depth);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
