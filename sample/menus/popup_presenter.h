#pragma once
/// The sample's popup presenter and the grey layer behind its popups.
///
/// The presenter follows the queue once the texts are loaded: the popup
/// canvas is on while a popup is not Closed; at Opening it fills the kind's
/// content and switches on the kind's one view (the choice popup, the notice,
/// the consent, the privacy panel, the post-shop offer, the missions, the
/// daily reward, the subscription panel, the quiz list or the leaderboard
/// result) and the corner close button for the privacy panel, the missions
/// and the subscription panel; at Closed the choice popup is cleared (no
/// picture, the default labels back) and every view switched off.
/// A feature fills its own view: the presenter only shows it.
///
/// The grey layer shows under the quit question, the missions, the daily
/// reward and the stop-ads offer; it stays between two of them in the queue
/// and goes when the next popup is of another kind or none waits.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "platform/net/internet_available_controller.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_requests.h"
#include "sample/menus/popup_rules.h"
#include "sample/menus/rating.h"
#include "sample/root/sample_level_data.h"
#include "shared/popups/language_panel.h"
#include "shared/saves/user_save_data.h"

namespace SampleGame::Scripts::Popups {

/// Which view a kind shows, and whether the corner close button shows with it.
enum class PopupView { None, Choice, Notification, Gdpr, PrivacyPolicy, PostShop, Missions, DailyReward, ManageSubscription, QuizList, LeaderboardResult };
PopupView ViewOf(Entities::PopupType kind);
bool ShowsCloseButton(Entities::PopupType kind);

class SampleGamePopupController final : public Common::AbstractController {
 public:
  using TextsReady = Common::IObservable<::Localization::LocalizationInitializedInfo>;
  using Clicks = Lettora::Scripts::Runtime::Levels::ILevelClickedController<Levels::LevelConfigData>;
  using Save = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  template <engine::di::FixedString Name, class T = engine::scene::GameObject>
  using Part = engine::di::Optional<engine::di::Id<Name, T>>;
  struct Dependencies {
    Part<"Popup/Camera", engine::scene::Camera> camera;
    Part<"Popup/Canvas", engine::scene::Canvas> canvas;
    Part<"ChoicePopup", ChoicePopup> choice;
    Part<"Popup/Notification/Root"> notification;
    Part<"Popup/Notification/MainText", engine::scene::Text> mainText;
    engine::di::Id<"Popup/Gdpr/Root", engine::scene::GameObject> gdpr;
    Part<"Popup/PrivacyPolicy/Root"> privacy;
    Part<"Popup/PostShop/Root"> postShop;
    Part<"Popup/Missions/Root"> missions;
    Part<"Popup/DailyReward/Root"> dailyReward;
    Part<"Popup/ManageSubscription/Root"> manageSubscription;
    Part<"Popup/QuizList/Root"> quizList;
    Part<"Popup/LeaderboardResult/Root"> leaderboardResult;
    Part<"Popup/CloseButton", engine::scene::Button> closeButton;
    std::shared_ptr<Streams::SamplePopupController> popups;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    std::shared_ptr<TextsReady> textsReady;
    engine::di::Optional<Common::Web::IInternetAvailableController> internet;
    engine::di::Optional<Requests::IInAppPurchaseAnswers> purchases;
    engine::di::Optional<Common::IObservable<Requests::WantToShowPurchaseSuccessPopup>> purchased;
    engine::di::Optional<Save> save;
    engine::di::Optional<Clicks> clicks;
    engine::di::Optional<Lettora::Scripts::Runtime::Localization::IWantToOpenConfirmationLanguagePopupStream> language;
  };
  explicit SampleGamePopupController(Dependencies deps);

 protected:
  void InitializeController() override;

 private:
  void Follow();
  void OnState(const Streams::SamplePopupState& state);
  void Fill(Entities::PopupType kind);
  /// The view alone on, in the presenter's order, and the corner close button or not.
  void ShowOnly(PopupView view, bool closeButton);
  void Notice(const std::string& text);
  std::string NoVideoText() const;
  /// The clicked level's requirement less the levels the player's save holds.
  int32_t LevelsStillToComplete() const;

  Dependencies deps;
  engine::scene::Ref<ChoicePopup> choice;  // a scene object: the container's handle does not own it
  bool following = false;
};

/// The grey layer of the sample's popups: a root, its canvas group and the
/// two timelines that fade it in and out.
class BackgroundPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::GameObject> Root;
  engine::scene::Ref<engine::scene::CanvasGroup> CanvasGroup;
  engine::scene::Ref<engine::scene::PlayableDirector> DisplayTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> HideTimeline;
};

class SampleGameBackgroundPopupController final : public Common::AbstractController, public ::Popups::IBackgroundPopupController {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"Popup/Background", BackgroundPopupExposer>>, Streams::SamplePopupController>;
  using Interfaces = engine::di::Interfaces<::Popups::IBackgroundPopupController>;
  SampleGameBackgroundPopupController(std::shared_ptr<BackgroundPopupExposer> view, std::shared_ptr<Streams::SamplePopupController> popups)
      : view(std::move(view)), popups(std::move(popups)) {}

  void DisplayBackground() override;
  void HideBackground() override;
  bool Displayed() const { return displayed; }
  const std::vector<Entities::PopupType>& AllowedPopups() const { return allowedPopups; }

 protected:
  void InitializeController() override;

 private:
  bool Allowed(Entities::PopupType kind) const;
  std::shared_ptr<BackgroundPopupExposer> view;
  std::shared_ptr<Streams::SamplePopupController> popups;
  bool displayed = false;
  std::vector<Entities::PopupType> allowedPopups;
};

}  // namespace SampleGame::Scripts::Popups
