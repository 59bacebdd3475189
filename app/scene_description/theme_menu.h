#pragma once
/// The themes menu's list (one row per theme category, one card per theme, with its icon, lock, progress and coin
/// button) and the theme unlock popup.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// The recycling list's configuration, bound as "Menu/Themes/ThemeList", over a mask with its row prefab.
void BuildThemeList(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The theme unlock popup, bound as "Popup/ThemeUnlock" and its root "Popup/ThemeUnlock/Root".
void BuildThemeUnlockPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
