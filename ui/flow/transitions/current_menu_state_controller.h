#pragma once
/// CurrentMenuStateController: the only place where the current menu changes.
/// It turns the "want to display" requests, the menus' "Shown" enters and the
/// interstitial results into intents, applies one transition table to them,
/// holds the result in a reactive MenuState, asks for an interstitial between
/// two menus when the request wished one and one is ready, and leaves a
/// breadcrumb for every change. Everything is synchronous, on the main thread.
///
/// One transition from A shown (Done) to a request for B:
///
/// | step | what is emitted                                                        |
/// |------|------------------------------------------------------------------------|
/// | 1    | PreviousAndCurrentMenu (A, B) on the set-up stream, whatever the state   |
/// | 2    | wish, none ready, online: InterstitialOpportunityMissed                  |
/// | 3    | breadcrumb, then (A, B, 16, true) when one is ready, else (A, B, 6, wish) |
/// | 4    | after 16 only: the interstitial's result gives (A, B, 6, true)          |
/// | 5    | B's animator enters "Shown": breadcrumb and (A, B, 8, wish)              |
///
/// A request that arrives while the state is not Done is dropped (its step 1
/// still happens). While the state is 16 only an interstitial result moves the
/// machine on.

#include <array>
#include <functional>
#include <cstddef>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/subject_stream.h"
#include "shared/ads/ad_contracts.h"
#include "ui/flow/transitions/menu_models.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Common::Web {
class IInternetAvailableController;
}
namespace engine::sdk {
class IPerformanceMonitoring;
}

namespace Transitions {

using ShowHideDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;
using DisplayStream = Common::IObservable<WantToDisplayMenuParameters>;

/// The machine's want-to-show-interstitial signal, bound on its own: the
/// advert layer listens to it while the machine listens to the advert layer,
/// so it cannot live in the machine itself without a cycle of bindings. Only
/// the machine pushes into it.
class WantToShowInterstitialStream final : public Common::SubjectStream<engine::rx::Unit>,
                                           public AdsPackageToTemplateWrapper::IWantToShowInterstitialStream {
 public:
  using Interfaces = engine::di::Interfaces<AdsPackageToTemplateWrapper::IWantToShowInterstitialStream>;
};

class CurrentMenuStateController final : public Common::AbstractController,
                                         public ICurrentMenuStateController,
                                         public ICurrentMenuStateStream,
                                         public IWantToSetUpForTransitionsStream,
                                         public Common::IObservable<InterstitialOpportunityMissed> {
 public:
  using Dispatcher = std::shared_ptr<ShowHideDispatcher>;
  using Display = std::shared_ptr<DisplayStream>;
  template <engine::di::FixedString Name>
  using Root = engine::di::Id<Name, ShowHideDispatcher>;
  template <class T>
  using Lazy = engine::di::Lazy<T>;

  struct Dependencies {
    Root<"LoadingMenu/AnimationRoot"> loading;
    Root<"SplashMenu/AnimationRoot"> splash;
    Root<"LevelMenu/AnimationRoot"> level;
    Root<"OptionsMenu/AnimationRoot"> options;
    Root<"InGameMenu/AnimationRoot"> inGame;
    Root<"PauseMenu/AnimationRoot"> pause;
    Root<"EndGameMenu/AnimationRoot"> endGame;
    Root<"AdvertisementMenu/AnimationRoot"> advertisement;
    Root<"ThemeMenu/AnimationRoot"> theme;
    Root<"ShopMenu/AnimationRoot"> shop;
    Root<"QuizMenu/AnimationRoot"> quiz;
    Root<"DailyPuzzleMenu/AnimationRoot"> dailyPuzzle;
    Root<"LeaderboardMenu/AnimationRoot"> leaderboard;
    Root<"CollectionMenu/AnimationRoot"> collection;
    Root<"ProfileMenu/AnimationRoot"> profile;
    // Lazy: most display streams read this machine's state, so they are resolved
    // when the machine starts listening, after both exist.
    Lazy<IWantToDisplaySplashMenuStream> splashRequests;
    Lazy<IWantToDisplayOptionMenuStream> optionRequests;
    Lazy<IWantToDisplayLevelMenuStream> levelRequests;
    Lazy<IWantToDisplayInGameMenuStream> inGameRequests;
    Lazy<IWantToDisplayPauseMenuStream> pauseRequests;
    Lazy<IWantToDisplayEndGameMenuStream> endGameRequests;
    Lazy<IWantToDisplayAdvertisementMenuStream> advertisementRequests;
    Lazy<IWantToDisplayShopMenuStream> shopRequests;
    Lazy<IWantToDisplayThemeMenuStream> themeRequests;
    Lazy<IWantToDisplayQuizMenuStream> quizRequests;
    Lazy<IWantToDisplayDailyPuzzleMenuStream> dailyPuzzleRequests;
    Lazy<IWantToDisplayLeaderboardMenuStream> leaderboardRequests;
    Lazy<IWantToDisplayProfileMenuStream> profileRequests;
    Lazy<IWantToDisplayCollectionMenuStream> collectionRequests;
    std::shared_ptr<IWantToShowExtraInterstitialStream> extraInterstitial;
    std::shared_ptr<AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController> interstitialReady;
    std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitialResults;
    std::shared_ptr<Common::Web::IInternetAvailableController> internet;
    std::shared_ptr<WantToShowInterstitialStream> wantToShowInterstitial;
    std::shared_ptr<engine::sdk::IPerformanceMonitoring> performanceMonitoring;
  };
  using Interfaces = engine::di::Interfaces<ICurrentMenuStateController, ICurrentMenuStateStream,
                                            IWantToSetUpForTransitionsStream,
                                            Common::IObservable<InterstitialOpportunityMissed>>;

  /// The menus of the dispatchers, in the order of Dependencies.
  static constexpr std::array<MenuType, 15> kDispatcherMenus{
      MenuType::LoadingMenu,  MenuType::SplashMenu,      MenuType::LevelMenu,       MenuType::OptionMenu,
      MenuType::InGameMenu,   MenuType::PauseMenu,       MenuType::EndGameMenu,     MenuType::AdvertisementMenu,
      MenuType::ThemeMenu,    MenuType::ShopMenu,        MenuType::QuizMenu,        MenuType::DailyPuzzleMenu,
      MenuType::LeaderboardMenu, MenuType::CollectionMenu, MenuType::ProfileMenu};
  /// The menus of the display streams, in the order of Dependencies.
  static constexpr std::array<MenuType, 14> kRequestMenus{
      MenuType::SplashMenu, MenuType::OptionMenu,      MenuType::LevelMenu,     MenuType::InGameMenu,
      MenuType::PauseMenu,  MenuType::EndGameMenu,     MenuType::AdvertisementMenu, MenuType::ShopMenu,
      MenuType::ThemeMenu,  MenuType::QuizMenu,        MenuType::DailyPuzzleMenu, MenuType::LeaderboardMenu,
      MenuType::ProfileMenu, MenuType::CollectionMenu};

  explicit CurrentMenuStateController(Dependencies deps);

  // ICurrentMenuStateController
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override {
    return currentMenuState;
  }
  /// As a "want to display" request for `menu` without an interstitial wish.
  void TransitionToMenu(MenuType menu) override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<PreviousAndCurrentMenu> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<InterstitialOpportunityMissed> observer) override;

  /// The transition table: the state that `intent` leads to from `menuState`.
  /// May emit InterstitialOpportunityMissed (the interstitial decision). Raises
  /// Brovik::Common::ArgumentOutOfRangeException for a held state or an intent
  /// type that no source produces.
  MenuState GetNextGameStateStatusFromIntent(const MenuState& menuState, const ChangeMenuIntent& intent);

  /// Handles one input as it arrives (the merged sources call it).
  void HandleIntent(ChangeMenuIntent intent);

 protected:
  void InitializeController() override;

 private:
  TransitionState DetermineIfWeShouldTryToDisplayAnInterstitial(bool wish, TransitionState fallback);
  void EmitMissedWhenNotReadyAndOnline();

  std::array<Dispatcher, kDispatcherMenus.size()> dispatchers_;
  // Resolved when the machine starts listening, and not kept: the streams read the machine.
  std::array<std::function<Display()>, kRequestMenus.size()> requestSources_;
  std::shared_ptr<IWantToShowExtraInterstitialStream> extraInterstitial_;
  std::shared_ptr<AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController> interstitialReady_;
  std::shared_ptr<AdsPackageToTemplateWrapper::IAdInterstitialResultStream> interstitialResults_;
  std::shared_ptr<Common::Web::IInternetAvailableController> internet_;
  std::shared_ptr<WantToShowInterstitialStream> wantToShowInterstitialSubject;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performanceMonitoring_;

  engine::rx::ReactiveProperty<MenuState> currentMenuState{MenuState{}};
  engine::rx::Subject<PreviousAndCurrentMenu> wantToSetUpForTransitionsSubject;
  engine::rx::Subject<InterstitialOpportunityMissed> interstitialOpportunityMissedSubject;
};

}  // namespace Transitions
