#pragma once
/// The sample's choice popup: a title, a description, accept and decline
/// buttons with their labels, and a close button of its own. The presenter
/// fills it for the kinds that use it; the router hears its buttons.
#include <stdexcept>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "ui/flow/popups/popup_models.h"

namespace SampleGame::Scripts::Popups {

/// The pictures the choice popup can show over its description.
enum class ChoicePopupPicture { Video, RateTheGame, StopAd };

class ChoicePopup : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Text> titleTextfield;
  engine::scene::Ref<engine::scene::Text> descriptionTextfield;
  engine::scene::Ref<engine::scene::Button> AcceptButton;
  engine::scene::Ref<engine::scene::Text> AcceptLabel;
  engine::scene::Ref<engine::scene::Button> DeclineButton;
  engine::scene::Ref<engine::scene::Text> DeclineLabel;
  engine::scene::Ref<engine::scene::Button> CloseButton;
  /// The pictures in `ChoicePopupPicture` order, at most one shown.
  engine::scene::Ref<engine::scene::GameObject> Pictures[3];
  /// The video icon of the accept button.
  engine::scene::Ref<engine::scene::GameObject> AcceptIcon;

  /// No picture, no icon and the buttons' default labels back; which buttons show is left alone.
  void Clear(const std::string& acceptText, const std::string& declineText) {
    RemoveDescriptionImage();
    SetAcceptIcon(false);
    SetLabel(AcceptLabel, acceptText);
    SetLabel(DeclineLabel, declineText);
  }
  void RemoveDescriptionImage() {
    for (auto& picture : Pictures)
      if (auto* shown = picture.Get()) shown->SetActive(false);
  }
  /// This picture alone.
  void SetChoicePopupDescriptionImage(ChoicePopupPicture picture) {
    RemoveDescriptionImage();
    if (auto* shown = Pictures[static_cast<int>(picture)].Get()) shown->SetActive(true);
  }
  void SetAcceptIcon(bool shown) {
    if (auto* icon = AcceptIcon.Get()) icon->SetActive(shown);
  }
  void SetAcceptLabel(const std::string& text) { SetLabel(AcceptLabel, text); }

  /// Accept and decline, or accept and the close button; another value throws naming "configuration".
  void SetButtonsConfiguration(::Popups::ChoicePopupButtonsConfiguration configuration, const std::string& acceptText,
                               const std::string& declineText) {
    using Configuration = ::Popups::ChoicePopupButtonsConfiguration;
    if (configuration != Configuration::AcceptAndDeclineButton && configuration != Configuration::AcceptAndCloseButton) {
      throw std::out_of_range("configuration");
    }
    const bool decline = configuration == Configuration::AcceptAndDeclineButton;
    SetActive(AcceptButton.Get(), true);
    SetActive(DeclineButton.Get(), decline);
    SetActive(CloseButton.Get(), !decline);
    SetLabel(AcceptLabel, acceptText);
    if (decline) SetLabel(DeclineLabel, declineText);
  }

  /// No title, this description.
  void SetChoicePopupTexts(const std::string& descriptionText) {
    if (auto* title = titleTextfield.Get()) title->GetGameObject().SetActive(false);
    SetLabel(descriptionTextfield, descriptionText);
  }
  void SetChoicePopupTexts(const std::string& titleText, const std::string& descriptionText) {
    SetLabel(descriptionTextfield, descriptionText);
    if (auto* title = titleTextfield.Get()) {
      title->SetText(titleText);
      title->GetGameObject().SetActive(true);
    }
  }

 private:
  static void SetLabel(engine::scene::Ref<engine::scene::Text>& label, const std::string& text) {
    if (auto* shown = label.Get()) shown->SetText(text);
  }
  static void SetActive(engine::scene::Button* button, bool active) {
    if (button) button->GetGameObject().SetActive(active);
  }
};

}  // namespace SampleGame::Scripts::Popups
