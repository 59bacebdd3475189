#pragma once
/// The presentation popups that a press on a locked home button shows: the
/// daily puzzle, the profile and the leaderboard. Each is the shared
/// presentation popup with its own kind and an unlock line filled once
/// loading has completed: the level that opens the feature or, while the
/// game has not built the feature's menu, that it comes in a later version.
///
/// | popup       | unlock level                                            | line's key                                |
/// |-------------|---------------------------------------------------------|-------------------------------------------|
/// | daily       | "daily_puzzle_min_level"                                | "DailyPuzzle_Presentation_Popup_Subtitle" |
/// | profile     | "profile_unlock_level"                                  | "Profile_Presentation_Popup_Subtitle"     |
/// | leaderboard | "game_service_leaderboard_unlock_min_level_completed"   | "Leaderboard_Presentation_Popup_Subtitle" |

#include <memory>
#include <string_view>

#include "engine/di/inject.h"
#include "game/home/splash_menu_signals.h"
#include "meta/popups/streams/popup_streams.h"
#include "game/home/splash_menu_button_looks.h"
#include "meta/popups/popup_close_relays.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/presentation_popup.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "platform/net/open_url_service.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

/// What one presentation popup says and where its view is.
struct PresentationFeature {
  Popups::PopupType kind;
  std::string_view levelKey;
  std::string_view subtitleKey;
  std::string_view subtitleFallback;
  bool SplashMenuBuiltMenus::*menu;
};

/// The unlock line: the level (as a number of the language) or, without the menu, "coming".
std::string PresentationUnlockLine(const PresentationFeature& feature, ::Localization::ILocalizationManager& l,
                                   const ::DefaultConfig::Runtime::IConfigValuesService& config,
                                   const std::shared_ptr<SplashMenuBuiltMenus>& builtMenus);

/// The feature whose view is bound under `exposerId`; an unknown id is a programming error.
const PresentationFeature& PresentationFeatureOf(std::string_view exposerId);

template <engine::di::FixedString ExposerId>
class SplashMenuPresentationPopupController final : public Popups::AbstractPresentationPopupController {
 public:
  struct Dependencies {
    std::shared_ptr<Popups::PresentationPopupCloseController> presentationPopupCloseController;
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popupController;
    std::shared_ptr<Common::Web::IOpenUrlService> openUrlService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    engine::di::Id<ExposerId, Popups::PresentationPopupExposer> popupExposer;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompletedStream;
    engine::di::Optional<SplashMenuBuiltMenus> builtMenus;
  };

  explicit SplashMenuPresentationPopupController(Dependencies d)
      : AbstractPresentationPopupController({d.presentationPopupCloseController, d.wantToBackStream, d.popupController,
                                             d.openUrlService, d.localizationManager}),
        feature(PresentationFeatureOf(ExposerId.View())),
        own(std::move(d)) {}

 protected:
  void Setup() override {
    myPopupType = feature.kind;
    presentationPopupExposer = own.popupExposer;
  }
  void InitializeController() override;

 private:
  PresentationFeature feature;
  Dependencies own;
};

using DailyPuzzlePresentationPopupController =
    SplashMenuPresentationPopupController<"Popup/DailyPuzzlePresentation/Exposer">;
using ProfilePresentationPopupController = SplashMenuPresentationPopupController<"Popup/ProfilePresentation/Exposer">;
using LeaderboardPresentationPopupController =
    SplashMenuPresentationPopupController<"Popup/LeaderboardPresentation/Exposer">;

extern template class SplashMenuPresentationPopupController<"Popup/DailyPuzzlePresentation/Exposer">;
extern template class SplashMenuPresentationPopupController<"Popup/ProfilePresentation/Exposer">;
extern template class SplashMenuPresentationPopupController<"Popup/LeaderboardPresentation/Exposer">;

/// The three presentation requests of the home screen as the popup router
/// takes them; the signals come from the home screen's controller, which
/// waits on the popup queue, so they are reached lazily.
class SplashMenuPresentationPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  template <class S>
  using Signal = engine::di::Lazy<Common::IObservable<S>>;
  using Inject = engine::di::Deps<Signal<WantToShowDailyPuzzlePresentationPopup>,
                                  Signal<WantToShowProfilePresentationPopupFromSplashMenu>,
                                  Signal<WantToShowLeaderboardPresentationPopupFromSplashMenu>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  template <class S>
  using Ref = engine::di::LazyRef<Common::IObservable<S>>;
  SplashMenuPresentationPopupRequests(Ref<WantToShowDailyPuzzlePresentationPopup> daily,
                                      Ref<WantToShowProfilePresentationPopupFromSplashMenu> profile,
                                      Ref<WantToShowLeaderboardPresentationPopupFromSplashMenu> leaderboard)
      : daily(std::move(daily)), profile(std::move(profile)), leaderboard(std::move(leaderboard)) {}
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  Ref<WantToShowDailyPuzzlePresentationPopup> daily;
  Ref<WantToShowProfilePresentationPopupFromSplashMenu> profile;
  Ref<WantToShowLeaderboardPresentationPopupFromSplashMenu> leaderboard;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
