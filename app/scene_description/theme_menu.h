#pragma once
/// The themes menu's items (one card per theme, with its icon, lock, progress and coin button) and the theme unlock popup.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Bound as "Menu/Themes/Content".
void BuildThemeList(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The theme unlock popup, bound as "Popup/ThemeUnlock" and its root "Popup/ThemeUnlock/Root".
void BuildThemeUnlockPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
