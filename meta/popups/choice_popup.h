#pragma once
/// The shared two-button choice popup (a title, a description, an optional
/// image under it, an accept and a decline button) and the popups' button with
/// an icon. The presenter fills the choice popup for every choice kind.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/scene/prefab.h"
#include "platform/localisation/localization_manager.h"
#include "meta/popups/popup_exposers.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Popups {

/// The images a choice popup can show under its text (each a prefab of the
/// images configuration); None is an empty object.
enum class ChoicePopupImageKind : int32_t {
  None = 0,
  DescriptionVideoImage = 1,
  DescriptionRateTheGameImage = 2,
  DescriptionStopAdImage = 3,
  ButtonIconVideo = 4,
};

struct ChoicePopupImagesConfiguration {
  std::shared_ptr<const engine::scene::Prefab> VideoImage;
  std::shared_ptr<const engine::scene::Prefab> RateTheGameImage;
  std::shared_ptr<const engine::scene::Prefab> StopAdImage;
  std::shared_ptr<const engine::scene::Prefab> VideoIcon;
};

class ChoicePopup : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<::Localization::ILocalizationManager>>;
  void Construct(std::shared_ptr<::Localization::ILocalizationManager> localization) {
    localizationManager = std::move(localization);
  }

  /// With the default texts "ChoicePopup_Accept_Button" and "ChoicePopup_Decline_Button".
  void SetButtonsConfiguration(::Popups::ChoicePopupButtonsConfiguration configuration);
  /// Sets both texts first; a configuration outside the two raises an
  /// argument-out-of-range error on "configuration", the texts already set.
  void SetButtonsConfiguration(::Popups::ChoicePopupButtonsConfiguration configuration, const std::string& acceptText,
                               const std::string& declineText);
  /// The description alone: the title is hidden.
  void SetChoicePopupTexts(const std::string& descriptionText);
  void SetChoicePopupTexts(const std::string& titleText, const std::string& descriptionText);
  /// Takes the object over: the previous image is destroyed, this one is
  /// parented under the image container.
  void SetChoicePopupDescriptionImage(engine::scene::GameObject& descriptionImage);
  void RemoveDescriptionImage();
  void Clear() { RemoveDescriptionImage(); }
  /// A fresh copy of the kind's image at the origin (an empty object for
  /// None); a kind outside the enumeration raises an argument-out-of-range error.
  engine::scene::GameObject& GetChoicePopupImage(ChoicePopupImageKind kind);
  engine::scene::GameObject* CurrentDescriptionImage() const { return currentDescriptionImage.Get(); }

  engine::scene::Ref<engine::scene::GameObject> Root;
  ChoicePopupImagesConfiguration ImagesConfiguration;
  engine::scene::Ref<PopupButton> AcceptButton;
  engine::scene::Ref<PopupButton> DeclineButton;
  engine::scene::Ref<engine::scene::Text> AcceptText;
  engine::scene::Ref<engine::scene::Text> DeclineText;
  engine::scene::Ref<engine::scene::GameObject> descriptionImageContainerRoot;
  engine::scene::Ref<engine::scene::Text> titleTextfield;
  engine::scene::Ref<engine::scene::Text> descriptionTextfield;

 private:
  std::string Localised(const char* key) const;

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  engine::scene::Ref<engine::scene::GameObject> currentDescriptionImage;
};

/// A popup button whose icon sits in its icon container.
class PopupButtonScript : public PopupButton {
 public:
  /// Sets the text and empties the icon container.
  void Initialize(const std::string& text);
  void Initialize(const std::string& text, engine::scene::GameObject& icon);

  engine::scene::Ref<engine::scene::Text> Text;
  engine::scene::Ref<engine::scene::GameObject> IconContainer;
};

}  // namespace Lettora::Scripts::Runtime::Popups
