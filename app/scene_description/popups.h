#pragma once
/// The popup layer's shared parts: the grey background behind popups, the
/// two-button choice popup, the one-button notification and the three
/// animator controllers the layer comes on screen with.

#include <memory>

#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// The grey layer, on a canvas of its own between the menus and the popups:
/// "Popup/Background" (its root, canvas group and grey image), inactive until
/// a popup wants it.
void BuildPopupBackground(engine::scene::SceneBuilder& b);

/// Under the popup root, inactive until they open: the choice popup
/// "Popup/ChoicePopup" (its root, texts and the accept and decline buttons),
/// the notification "Popup/Notification/Root" with "/MainText", "/ButtonText"
/// and its button "Popup/CloseButton"; and "Popup/Animators", the layer's
/// PopupBump, PopupFade and PopupInstant.
void BuildSharedPopups(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

/// The three controllers: the show and hide states the popup queue waits for,
/// each with its own motion.
struct PopupAnimatorControllers {
  std::shared_ptr<const engine::scene::AnimatorController> bump, fade, instant;
};
const PopupAnimatorControllers& PopupAnimators();

}  // namespace Lettora::Scripts::Runtime::SceneDescription
