#pragma once
/// The themes menu's items: one card per theme, with its icon, lock, progress and coin button.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Bound as "Menu/Themes/Content".
void BuildThemeList(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
