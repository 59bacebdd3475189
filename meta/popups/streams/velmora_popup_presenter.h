#pragma once
/// The popup presenter: on each popup state it shows the one view of the open
/// kind, fills the texts of the two shared views (the choice popup and the
/// notification) and picks the animation the popup layer comes on with. Its
/// view directory also tells the queue which kinds have a view at all.
///
/// | state   | effect                                                                 |
/// |---------|------------------------------------------------------------------------|
/// | Opening | texts of the kind; every view set, active exactly for its kind;        |
/// |         | the layer's animator controller chosen (PopupFade, PopupInstant, Bump)  |
/// | Opened  | nothing                                                                |
/// | Closing | nothing                                                                |
/// | Closed  | the choice popup's image removed; every view inactive; layer off       |
///
/// It starts once the texts are loaded (the first LocalizationInitializedInfo),
/// then meets the queue's current state first.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/take.h"
#include "engine/scene/animator.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/popups/choice_popup.h"
#include "meta/popups/streams/popup_streams.h"
#include "platform/localisation/localization_startup.h"
#include "platform/net/internet_available_controller.h"
#include "shared/popups/popup_type.h"
#include "shared/saves/user_save_data.h"
#include "ui/flow/popups/popup_models.h"

namespace Localization {
class ILocalizationManager;
}

namespace Lettora::Scripts::Runtime::Popups {

/// A feature's own popup view, switched like the presenter's own: a feature
/// binds one instance per kind (the root found by the scene's id) and the
/// presenter needs no edit.
struct FeaturePopupView {
  PopupType kind;
  std::shared_ptr<engine::scene::GameObject> root;
};

/// The three animator controllers the popup layer comes on screen with.
class PopupAnimatorsExposer : public engine::scene::Behaviour {
 public:
  std::shared_ptr<const engine::scene::AnimatorController> PopupBump, PopupFade, PopupInstant;
};

enum class PopupAnimation { Bump, Fade, Instant };
/// Fade for the missions, theme unlock, achievements and lexical IQ popups and
/// a purchase success shown as its box; Instant for the daily mission
/// presentation and reward collection; Bump otherwise.
PopupAnimation AnimationOf(PopupType kind, bool purchaseSuccessInBox);

/// The state of the purchase-success view, which decides its animation.
class IPurchaseSuccessPopupView {
 public:
  virtual ~IPurchaseSuccessPopupView() = default;
  virtual bool IsInBoxState() const = 0;
};

/// The language code the player chose last in the languages panel.
class IChosenLanguage {
 public:
  virtual ~IChosenLanguage() = default;
  virtual std::string GetLanguage() const = 0;
};

/// What the presenter writes into the shared views for one kind.
struct PopupTexts {
  enum class View { None, Choice, Notification };
  View view = View::None;
  std::optional<::Popups::ChoicePopupButtonsConfiguration> buttons;
  std::optional<std::pair<std::string, std::string>> buttonTexts;  ///< accept, decline; else the defaults
  std::optional<std::string> title;                                ///< none: the description alone
  std::string description;
  std::optional<ChoicePopupImageKind> image;
  std::optional<std::string> notificationMain;  ///< none: the feature writes it
  std::string notificationButton;
};

/// What the texts read of the game at the kind's opening.
struct PopupTextContext {
  const ::Localization::ILocalizationManager& localization;
  bool networkAvailable = true;
  int32_t levelsStillToComplete = 0;
  std::string chosenLanguage;
};

PopupTexts TextsOf(PopupType kind, const PopupTextContext& context);
/// The view the presenter itself fills for a kind (choice, notification or none).
PopupTexts::View SharedViewOf(PopupType kind);

/// Every view of the popup layer, by kind: the presenter switches them and the
/// queue refuses a kind that has none.
class PopupViews final : public ::Popups::IPopupViewDirectory<PopupType> {
 public:
  using Root = std::shared_ptr<engine::scene::GameObject>;
  template <engine::di::FixedString Name>
  using OptionalRoot = engine::di::Optional<engine::di::Id<Name, engine::scene::GameObject>>;
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"Popup/ChoicePopup", ChoicePopup>> choicePopup;
    OptionalRoot<"Popup/Notification/Root"> notificationRoot;
    OptionalRoot<"Popup/Gdpr/Root"> gdprRoot;
    OptionalRoot<"Popup/DailyReward/Root"> dailyRewardRoot;
    OptionalRoot<"Popup/DailyPuzzlePresentation/Root"> dailyPuzzlePresentationRoot;
    OptionalRoot<"Popup/DailyMissionRewardCollection"> dailyMissionRewardCollectionRoot;
    OptionalRoot<"Popup/DailyMissionCurrentState"> dailyMissionCurrentStateRoot;
    OptionalRoot<"LeaderboardNoSeasonPopUp"> leaderboardNoSeasonRoot;
    OptionalRoot<"Popup/BonusWords/Root"> bonusWordsRoot;
    OptionalRoot<"Popup/StorageNotice/Root"> storageNoticeRoot;
    /// Shown by the tracking pre-popup's own controller: a view, but not switched here.
    OptionalRoot<"Popup/iOSATTPrePopup/Root"> trackingPrePopupRoot;
    engine::di::All<FeaturePopupView> features;
  };
  using Interfaces = engine::di::Interfaces<::Popups::IPopupViewDirectory<PopupType>>;
  explicit PopupViews(Dependencies deps);

  bool HasView(const PopupType& kind) const override;
  /// Every switched view active exactly when it is the kind's.
  void ShowOnly(PopupType kind) const;
  void HideAll() const;
  ChoicePopup* Choice() const { return choice.get(); }

 private:
  std::shared_ptr<ChoicePopup> choice;
  std::vector<std::pair<Root, std::vector<PopupType>>> switched;
  std::vector<PopupType> ownViews;
};

namespace detail {

/// The presenter's scene parts and services, whatever the game's level types.
struct PresenterParts {
  std::shared_ptr<::Popups::IPopupController<PopupType>> popupController;
  std::shared_ptr<PopupViews> views;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<engine::scene::Text> notificationMainText;
  std::shared_ptr<engine::scene::Text> notificationButtonText;
  std::shared_ptr<engine::scene::Canvas> popupCanvas;
  std::shared_ptr<engine::scene::Camera> popupCamera;
  std::shared_ptr<engine::scene::Animator> popupAnimator;
  std::shared_ptr<PopupAnimatorsExposer> animators;
  std::shared_ptr<IPurchaseSuccessPopupView> purchaseSuccessView;
  std::shared_ptr<IChosenLanguage> chosenLanguage;
  std::shared_ptr<Common::Web::IInternetAvailableController> internet;
};

/// One popup state, as the presenter handles it; `levelsStillToComplete` is read only for its kind.
void Present(const PresenterParts& parts, const ::Popups::PopupState<PopupType>& state,
             const std::function<int32_t()>& levelsStillToComplete);

}  // namespace detail

template <class TLevelSaveData, class TLevelConfigData>
class VelmoraPopupController final : public Common::AbstractController {
 public:
  using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<TLevelSaveData>>;
  struct Dependencies {
    std::shared_ptr<::Popups::IPopupController<PopupType>> popupController;
    std::shared_ptr<PopupViews> views;
    engine::di::Optional<::Localization::ILocalizationManager> localizationManager;
    engine::di::Optional<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationManagerInitializedStream;
    engine::di::Optional<engine::di::Id<"Popup/Notification/MainText", engine::scene::Text>> notificationMainText;
    engine::di::Optional<engine::di::Id<"Popup/Notification/ButtonText", engine::scene::Text>> notificationButtonText;
    engine::di::Optional<engine::di::Id<"Popup/Canvas", engine::scene::Canvas>> popupCanvas;
    engine::di::Optional<engine::di::Id<"Popup/Camera", engine::scene::Camera>> popupCamera;
    engine::di::Optional<engine::di::Id<"Popup/AnimationRoot", engine::scene::Animator>> popupAnimator;
    engine::di::Optional<engine::di::Id<"Popup/Animators", PopupAnimatorsExposer>> animators;
    engine::di::Optional<IPurchaseSuccessPopupView> purchaseSuccessView;
    engine::di::Optional<IChosenLanguage> chosenLanguage;
    engine::di::Optional<Common::Web::IInternetAvailableController> internet;
    engine::di::Optional<Streams::ILastClickedLevelSource<TLevelConfigData>> levelClicks;
    engine::di::Optional<SaveProperty> currentUserSave;
  };

  explicit VelmoraPopupController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override {
    if (!deps.localizationManagerInitializedStream) {
      Start();
      return;
    }
    Disposable.Add((deps.localizationManagerInitializedStream->AsObservable() | engine::rx::Take(1))
                       .Subscribe([this](const ::Localization::LocalizationInitializedInfo&) { Start(); }));
  }

 private:
  void Start() {
    const detail::PresenterParts parts{deps.popupController,   deps.views,        deps.localizationManager,
                                       deps.notificationMainText, deps.notificationButtonText, deps.popupCanvas,
                                       deps.popupCamera,        deps.popupAnimator, deps.animators,
                                       deps.purchaseSuccessView, deps.chosenLanguage, deps.internet};
    Disposable.Add(deps.popupController->CurrentPopupState().Subscribe(
        [this, parts](const ::Popups::PopupState<PopupType>&) {
          detail::Present(parts, deps.popupController->CurrentPopupState().Value(), [this] { return LevelsStillToComplete(); });
        }));
  }

  int32_t LevelsStillToComplete() const {
    if (!deps.levelClicks) return 0;
    const auto& level = deps.levelClicks->LastClickedLevel().Value().LevelConfiguration;
    if (!level) return 0;
    const auto* save = deps.currentUserSave ? deps.currentUserSave->Value().UserSaveData.get() : nullptr;
    return level->RequiredCompletedLevels() - (save ? save->NbLevels() : 0);
  }

  Dependencies deps;
};

}  // namespace Lettora::Scripts::Runtime::Popups
