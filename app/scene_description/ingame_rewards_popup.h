#pragma once
/// The in-game header's rewards icon, and the in-game rewards popup with its sections under the popup layer.
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// The icon beside the home button, in the in-game menu's header band.
void BuildInGameHeaderRewardsIcon(engine::scene::SceneBuilder& b, engine::scene::GameObject& inGameRoot);
void BuildInGameRewardsPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
