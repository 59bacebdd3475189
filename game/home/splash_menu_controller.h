#pragma once
/// SplashMenuController: the home menu. Each time the menu state machine
/// starts opening the home menu, one menu life runs: refreshes and opening
/// animations, the first action (tutorials and automatic popups), then a race
/// of the home buttons, the winner's handler, and at last the intent of the
/// next menu and the mascot's fade-out. The life only emits intents; the
/// navigation and the popup router turn them into menus and popups. When the
/// home menu stops being visible the life's token is cancelled, so the life
/// ends silently at whatever await it has reached.
///
/// | frame | what happens                                                      |
/// |-------|-------------------------------------------------------------------|
/// | N     | the menu state says SplashMenu is opening                          |
/// | N+1   | the life starts: refreshes, first entry animation (from loading),  |
/// | ..    | 0.1 s, mascot fade-in, wait for the transition's Done               |
/// | ..    | first action; then the race of the eleven waits; a handler          |
/// | K     | the closing intent, then the mascot's fade-out                      |
/// | K+m   | the home menu is no longer visible: Reset cancels the life          |
///
/// Standing reactions, once loading has completed: the life starter, Reset on
/// leaving, the fade behind popups and the Play label and lexical IQ texts.
/// Handlers that show popups wait until every popup has closed (and one more
/// frame) before the race runs again, so no button is listened to meanwhile.

#include <cstdint>
#include <memory>

#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "game/home/splash_menu_button_services.h"
#include "game/home/splash_menu_signals.h"
#include "game/home/splash_menu_timelines_service.h"
#include "game/home/splash_screen_exposers.h"
#include "game/ingame/burger_menu.h"
#include "meta/popups/language_tutorial.h"
#include "shared/popups/popup_type.h"
#include "meta/rewards/daily_reward_contracts.h"
#include "platform/config/level_configuration.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

/// Which kind of level the in-game menu plays when a life ends towards it.
using Common::LevelConfig::LevelType;

namespace detail {
/// One intent signal offered to subscribers; only the controller publishes.
template <class S>
class SignalSubject : public virtual Common::IObservable<S> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<S> observer) override {
    return subject_.SubscribeObserver(std::move(observer));
  }

  /// Only the controller, which alone holds its concrete type, publishes.
  void Publish() { subject_.OnNext(S{}); }

 private:
  engine::rx::Subject<S> subject_;
};
}  // namespace detail

template <class TLevelSaveData>
class SplashMenuController final
    : public Common::AbstractController,
      public detail::SignalSubject<WantToPlayClassicFromSplashMenu>,
      public detail::SignalSubject<WantToPlayDailyPuzzleFromSplashMenu>,
      public detail::SignalSubject<WantToDisplayDailyPuzzleListMenuFromSplashMenu>,
      public detail::SignalSubject<WantToDisplayThemeMenuFromSplashMenu>,
      public detail::SignalSubject<WantToDisplayOptionsMenuFromSplashMenu>,
      public detail::SignalSubject<WantToShowLeaderboardMenuFromSplashMenu>,
      public detail::SignalSubject<WantToDisplayProfileMenuFromSplashMenu>,
      public detail::SignalSubject<WantToShowApplicationQuitPopupFromSplashMenu>,
      public detail::SignalSubject<WantToShowLexicalIQPopupFromSplashMenu>,
      public detail::SignalSubject<WantToDisplayQuizListFromSplashMenu>,
      public detail::SignalSubject<WantToShowAchievementsPopupFromSplashMenu>,
      public detail::SignalSubject<WantToDisplayPrivacyPopupFromSplashMenu>,
      public detail::SignalSubject<WantToShowDailyRewardPopupFromSplashMenu>,
      public detail::SignalSubject<DailyReward::WantToShowDailyRewardPresentationPopup>,
      public detail::SignalSubject<WantToShowDailyPuzzlePresentationPopup>,
      public detail::SignalSubject<WantToShowProfilePresentationPopupFromSplashMenu>,
      public detail::SignalSubject<WantToShowLeaderboardPresentationPopupFromSplashMenu>,
      public detail::SignalSubject<WantToShowPremiumDailyRewardPopupFromSplashMenu> {
 public:
  using MenuType = ::Transitions::MenuType;
  using MenuState = ::Transitions::MenuState;
  using PopupType = Popups::PopupType;
  using IButton = Common::Component::Runtime::IButton;
  using CancellationToken = engine::tasks::CancellationToken;
  template <class T = void>
  using Task = engine::tasks::Task<T>;

  enum class ActionType : int32_t {
    Quit = 0,
    PlayClassic = 1,
    PlayDailyPuzzle = 2,
    BurgerMenu = 3,
    LexicalIQ = 4,
    BundleOffer = 5,
    StopAds = 6,
    Profile = 7,
    Leaderboard = 8,
    PrizeWheel = 9,
    ResultTutorial = 10,
  };

  using Interfaces = engine::di::Interfaces<
      Common::IObservable<WantToPlayClassicFromSplashMenu>, Common::IObservable<WantToPlayDailyPuzzleFromSplashMenu>,
      Common::IObservable<WantToDisplayDailyPuzzleListMenuFromSplashMenu>,
      Common::IObservable<WantToDisplayThemeMenuFromSplashMenu>,
      Common::IObservable<WantToDisplayOptionsMenuFromSplashMenu>,
      Common::IObservable<WantToShowLeaderboardMenuFromSplashMenu>,
      Common::IObservable<WantToDisplayProfileMenuFromSplashMenu>,
      Common::IObservable<WantToShowApplicationQuitPopupFromSplashMenu>,
      Common::IObservable<WantToShowLexicalIQPopupFromSplashMenu>,
      Common::IObservable<WantToDisplayQuizListFromSplashMenu>,
      Common::IObservable<WantToShowAchievementsPopupFromSplashMenu>,
      Common::IObservable<WantToDisplayPrivacyPopupFromSplashMenu>,
      Common::IObservable<WantToShowDailyRewardPopupFromSplashMenu>,
      Common::IObservable<DailyReward::WantToShowDailyRewardPresentationPopup>,
      Common::IObservable<WantToShowDailyPuzzlePresentationPopup>,
      Common::IObservable<WantToShowProfilePresentationPopupFromSplashMenu>,
      Common::IObservable<WantToShowLeaderboardPresentationPopupFromSplashMenu>,
      Common::IObservable<WantToShowPremiumDailyRewardPopupFromSplashMenu>>;

  struct Dependencies {
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompletedStream;
    std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuStateStream;
    std::shared_ptr<::Popups::IPopupController<PopupType>> popupController;
    std::shared_ptr<SplashMenuTimelinesService> splashMenuTimelinesService;
    std::shared_ptr<InGame::IBurgerMenuStateController> burgerMenuStateController;
    std::shared_ptr<::User::ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveDataStream;
    std::shared_ptr<Popups::IGameLanguageTutorialController> gameLanguageTutorial;
    std::shared_ptr<DailyReward::IDailyRewardConfigurationController> dailyRewardConfigurationController;
    std::shared_ptr<DailyReward::IDailyRewardAvailableController> dailyRewardAvailableController;
    std::shared_ptr<DailyReward::IDailyRewardStatusController> dailyRewardStatusController;
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    engine::di::Id<"SplashMenu/BurgerMenuButton", IButton> burgerButton;
    engine::di::Id<"SplashMenu/PlayButton", IButton> playButton;
    engine::di::Id<"SplashMenu/DailyPuzzleButton", IButton> dailyPuzzleButton;
    engine::di::Id<"SplashMenu/ProfileButton", IButton> lexicalIQButton;
    engine::di::Id<"SplashMenu/ProfilePictureButton", SplashScreenProfileButtonExposer> profileButton;
    engine::di::Id<"SplashMenu/LeaderboardImage", SplashScreenLeaderboardButtonExposer> leaderboardButtonExposer;
    std::shared_ptr<ISplashMenuPlayButtonService> playButtonService;
    std::shared_ptr<ISplashMenuDailyButtonService> dailyButtonService;
    std::shared_ptr<ISplashMenuLexicalIQContainerService> splashMenuLexicalIQContainerService;
    std::shared_ptr<ISplashMenuProfileButtonService> splashMenuProfileButtonService;
    std::shared_ptr<ISplashMenuProfileTutorialService> splashMenuProfileTutorialService;
    std::shared_ptr<ISplashMenuLeaderboardButtonService> splashMenuLeaderboardButtonService;
    std::shared_ptr<ISplashMenuLeaderboardPresentationService> splashMenuLeaderboardPresentationService;
    std::shared_ptr<ISplashMenuLeaderboardResultTutorialService> leaderboardResultTutorialService;
    std::shared_ptr<ISplashMenuStopAdsButtonService> splashMenuStopAdsButtonService;
    std::shared_ptr<ISplashMenuBundleOfferButtonService> splashMenuBundleOfferButtonService;
    std::shared_ptr<ISplashMenuDailyRewardButtonService> splashMenuDailyRewardButtonService;
    /// The main-thread scheduler, for the one-frame delay of the life starter.
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };

  explicit SplashMenuController(Dependencies deps);

  /// Cancels the current life and prepares a fresh token source; shows the menu.
  void Reset();
  /// Whether the home menu fades out behind a popup of that kind.
  static bool ShouldHideBehindPopup(PopupType popupType);

  Task<> MenuLifeTask(MenuState menuState, CancellationToken token);
  Task<> OpenMenuHandler(MenuState menuState, CancellationToken token);
  Task<Common::Optional<MenuType>> HandleFirstAction(CancellationToken token);
  Task<MenuType> MenuLifeHandler(CancellationToken token);
  Task<ActionType> WaitForAction(CancellationToken token);
  Task<> WaitForLeaderboardResultTutorial(CancellationToken token);
  Task<> CloseMenuHandler(MenuType nextMenu, CancellationToken token);

  Task<Common::Optional<MenuType>> HandleBurgerMenu(CancellationToken token);
  Task<Common::Optional<MenuType>> HandleDailyPuzzleAction(CancellationToken token);
  Task<bool> HandleProfileAction(CancellationToken token);
  Task<bool> HandleLeaderboardAction(CancellationToken token);
  Task<> HandleDailyRewardAction(CancellationToken token);
  /// Ends once the queue is Closed with nothing waiting and still Closed a frame later.
  Task<> WaitForAllPopupsClosed(CancellationToken token);

  Task<> ShowApplicationQuitPopup(CancellationToken token);
  Task<> ShowQuizListPopup(CancellationToken token);
  Task<> ShowAchievementsPopup(CancellationToken token);
  Task<> ShowPrivacyPopup(CancellationToken token);
  Task<> ShowProfilePresentationPopup(CancellationToken token);
  Task<> ShowDailyPuzzlePresentationPopup(CancellationToken token);
  Task<> ShowDailyRewardPresentationPopup(CancellationToken token);
  Task<> ShowLeaderboardPresentationPopup(CancellationToken token);
  Task<> ShowDailyRewardPopup(CancellationToken token);
  Task<> ShowLexicalIQPopup(CancellationToken token);
  Task<> ShowBundleOfferPopup(CancellationToken token);
  Task<> ShowStopAdsPopup(CancellationToken token);

  bool FirstEnterSplashMenu() const { return firstEnterSplashMenu; }
  LevelType CurrentLevelType() const { return levelType; }

 protected:
  void InitializeController() override;

 private:
  template <class S>
  void Emit() {
    static_cast<detail::SignalSubject<S>&>(*this).Publish();
  }
  template <class S>
  Task<> EmitAndWaitForPopups(CancellationToken token);
  /// The mascot's fade; a newer fade cutting it short does not end the life.
  Task<> FadeBrainyInLife(bool fadeIn, CancellationToken token);
  CancellationToken LifeToken() const { return lifeTimeTokenSource->Token(); }

  Dependencies deps_;

  bool firstEnterSplashMenu = true;
  LevelType levelType = LevelType::Classic;
  // Linked to Token(); replaced by each Reset. Last, so it cancels first without Dispose.
  std::unique_ptr<engine::tasks::CancellationTokenSource> lifeTimeTokenSource;
};

extern template class SplashMenuController<float>;

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
