#pragma once
/// The settings' objects: the rating popup, the privacy popup's card, the
/// options menu's privacy, contact, help and share buttons and its version line.
///
/// | id                                          | object                                   |
/// |---------------------------------------------|------------------------------------------|
/// | "Popup/RateApplication"                     | the rating popup (inactive until opened) |
/// | "Popup/PrivacyPolicy/Root"                  | the privacy popup's root                 |
/// | "OptionsMenu/OpenPrivacyPolicyPopupButton"  | the privacy button                       |
/// | "OptionsMenu/ContactButton"                 | the support mail                         |
/// | "OptionsMenu/FAQButton"                    | the help page                            |
/// | "OptionsMenu/ShareButton"                   | sharing                                  |
/// | "OptionsMenu/ApplicationVersionText"        | the version line                         |
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildRatePopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);
/// Dresses the privacy popup the consent's builder made under `popupRoot`
/// (its toggle): a card, a title, the policy text, the page and back buttons.
void DressPrivacyPolicyPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);
/// The options menu's row of settings buttons and, under its back button, the version line.
void AddSettingsButtons(engine::scene::SceneBuilder& b, engine::scene::GameObject& menuRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
