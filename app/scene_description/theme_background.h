#pragma once
/// The full-screen background behind every menu that the current colour theme dresses.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Binds "Background/BackgroundImage", "Background/NewBackgroundImage" (the
/// cross-fade's image and its canvas group), "Background/Canvas" and "ToHighlightGraphic".
void BuildThemeBackground(engine::scene::SceneBuilder& b);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
