/*
 * Fills the choice popup's texts, buttons and image, and the icon buttons' contents. Scene
 * references are tested before use, so a popup with parts left out still shows the rest. An image
 * is made by GetChoicePopupImage and handed to SetChoicePopupDescriptionImage, which keeps track
 * of it until it is replaced or removed.
 */
#include "meta/popups/choice_popup.h"

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "foundations/result/argument_errors.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Popups {

using ::Popups::ChoicePopupButtonsConfiguration;

// The manager is an optional dependency; without one the key itself becomes the text.
std::string ChoicePopup::Localised(const char* key) const {
  return localizationManager ? localizationManager->Get(key) : std::string(key);
}

void ChoicePopup::SetButtonsConfiguration(ChoicePopupButtonsConfiguration configuration) {
  SetButtonsConfiguration(configuration, Localised("ChoicePopup_Accept_Button"), Localised("ChoicePopup_Decline_Button"));
}

void ChoicePopup::SetButtonsConfiguration(ChoicePopupButtonsConfiguration configuration, const std::string& acceptText,
                                          const std::string& declineText) {
  if (AcceptText) AcceptText->SetText(acceptText);
  if (DeclineText) DeclineText->SetText(declineText);
  bool decline = false;
  switch (configuration) {
    case ChoicePopupButtonsConfiguration::AcceptAndDeclineButton:
      decline = true;
      break;
    case ChoicePopupButtonsConfiguration::AcceptAndCloseButton:
      break;
    default:
      throw Brovik::Common::ArgumentOutOfRangeException(
          "configuration", "Actual value was " + std::to_string(static_cast<int32_t>(configuration)) + ".");
  }
  // Both configurations show the accept button; only the decline button depends on the choice. An
  // invalid value has thrown by now, so the buttons' visibility is left as it was.
  if (AcceptButton) AcceptButton->GetGameObject().SetActive(true);
  if (DeclineButton) DeclineButton->GetGameObject().SetActive(decline);
}

void ChoicePopup::SetChoicePopupTexts(const std::string& descriptionText) {
  if (titleTextfield) titleTextfield->GetGameObject().SetActive(false);
  if (descriptionTextfield) descriptionTextfield->SetText(descriptionText);
}

void ChoicePopup::SetChoicePopupTexts(const std::string& titleText, const std::string& descriptionText) {
  // Set before the title check, so a popup without a title field still gets its description.
  if (descriptionTextfield) descriptionTextfield->SetText(descriptionText);
  if (!titleTextfield) return;
  titleTextfield->SetText(titleText);
  titleTextfield->GetGameObject().SetActive(true);
}

void ChoicePopup::SetChoicePopupDescriptionImage(engine::scene::GameObject& descriptionImage) {
  // The old image is destroyed before the new one is used, so the argument must not be the image
  // already shown.
  RemoveDescriptionImage();
  currentDescriptionImage = &descriptionImage;
  // Without a container the image keeps its present parent but is still tracked, so
  // RemoveDescriptionImage destroys it all the same.
  if (descriptionImageContainerRoot) {
    descriptionImage.GetTransform().SetParent(&descriptionImageContainerRoot->GetTransform(), false);
  }
}

void ChoicePopup::RemoveDescriptionImage() {
  if (engine::scene::GameObject* image = currentDescriptionImage.Get()) image->GetScene().Destroy(*image);
  currentDescriptionImage = nullptr;
}

engine::scene::GameObject& ChoicePopup::GetChoicePopupImage(ChoicePopupImageKind kind) {
  engine::scene::Scene& scene = GetGameObject().GetScene();
  // Points at the configuration's slot, not at the prefab, so one check after the switch covers an
  // empty slot of whichever kind was asked for.
  const std::shared_ptr<const engine::scene::Prefab>* prefab = nullptr;
  switch (kind) {
    case ChoicePopupImageKind::None:
      return scene.CreateUiObject("ChoicePopupImage");
    case ChoicePopupImageKind::DescriptionVideoImage:
      prefab = &ImagesConfiguration.VideoImage;
      break;
    case ChoicePopupImageKind::DescriptionRateTheGameImage:
      prefab = &ImagesConfiguration.RateTheGameImage;
      break;
    case ChoicePopupImageKind::DescriptionStopAdImage:
      prefab = &ImagesConfiguration.StopAdImage;
      break;
    case ChoicePopupImageKind::ButtonIconVideo:
      prefab = &ImagesConfiguration.VideoIcon;
      break;
    default:
      throw Brovik::Common::ArgumentOutOfRangeException("kind", "Actual value was " +
                                                                    std::to_string(static_cast<int32_t>(kind)) + ".");
  }
  // An image the scene did not provide shows as nothing rather than failing the popup.
  if (!*prefab) return scene.CreateUiObject("ChoicePopupImage");
  return engine::scene::Instantiate(scene, **prefab);
}

void PopupButtonScript::Initialize(const std::string& text) {
  if (Text) Text->SetText(text);
  if (!IconContainer) return;
  // The children are collected first, because destroying them while walking the container's own
  // list could change that list underway.
  std::vector<engine::scene::GameObject*> children;
  for (const auto& child : IconContainer->Children()) children.push_back(child.get());
  for (engine::scene::GameObject* child : children) child->GetScene().Destroy(*child);
}

void PopupButtonScript::Initialize(const std::string& text, engine::scene::GameObject& icon) {
  // Clears the container before the new icon goes in; the other way round, the icon would be
  // destroyed with the old ones.
  Initialize(text);
  if (IconContainer) icon.GetTransform().SetParent(&IconContainer->GetTransform(), false);
}

}  // namespace Lettora::Scripts::Runtime::Popups
