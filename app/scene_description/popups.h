#pragma once
/// The popup layer's shared parts: the grey background behind popups, the
/// two-button choice popup, the one-button notification and the three
/// animator controllers the layer comes on screen with.

#include <memory>
#include <string>

#include "engine/scene/animator.h"
#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/scene_builder.h"
#include "meta/popups/popup_exposers.h"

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

/// A timeline of 0.3 s under `parent` that fades `group` from `from` to `to`, played only when asked
/// (a popup's back button or tap-to-continue hint coming and going).
engine::scene::PlayableDirector& AddCanvasGroupFade(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                                    const std::string& name, engine::scene::Ref<engine::scene::CanvasGroup> group,
                                                    float from, float to);

/// A popup's back controls on `root`: a main-colour button at height `y` labelled `labelKey`,
/// which fades in once the popup has settled and out as it closes.
Popups::PopupWithBackButtonExposer& AddFadingBackButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& root, float y,
                                                        const std::string& labelKey);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
