#pragma once
/// The consent popup's objects under the popup root, and the privacy popup's
/// consent toggle:
///
/// | id                            | object                                                   |
/// |-------------------------------|----------------------------------------------------------|
/// | "Popup/Gdpr/Root"             | the consent view, inactive until its popup opens          |
/// | "Popup/Gdpr/Content/TopText"  | the consent text (rich text with links) and its button    |
/// | "Popup/Gdpr/ToggleConsent"    | the consent switch                                        |
/// | "Popup/Gdpr/AcceptButton"     | the accept button's animator receiver and dispatcher: a   |
/// |                               | click plays its Clicked state, leaving it closes the popup |
/// | "Popup/PrivacyPolicy"         | the privacy popup's view, inactive until its popup opens   |
#include <memory>

#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// `commonButton` is the accept button's animator controller (the packaged "Animators/CommonButton").
void BuildGdprPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot,
                    const std::shared_ptr<const engine::scene::AnimatorController>& commonButton);
/// As above with the packaged controller, read once per run.
void BuildGdprPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
