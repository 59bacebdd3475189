/*
 * Picks the route that follows a completed loading and gathers the events that lead back to the
 * home screen into one display request. Both streams hold a FirstLaunchTest; for the same values
 * its two public answers exclude each other, so one completed loading starts at most one route.
 * The home screen stream selects its events by target menu, closing reason or open menu, and the
 * first-launch stream picks a level instead. Settings, counts and menu states are read when an
 * event arrives, not when the streams are built.
 */
#pragma once
/// Where the game goes when loading completes, and how every other screen
/// returns to the home screen.
///
/// First launch: F = "enter_in_game_at_first_launch", N = the player's
/// TotalLoadingCompleted count, T = the language tutorial must play at launch,
/// all read when loading completes. F, N == 1 and !T: the first-launch level
/// (and, through the in-game request, the in-game menu); !F, N > 1 or T: the
/// home screen; N == 0: neither.

#include <functional>
#include <memory>
#include <utility>

#include "shared/account/user_account_contracts.h"
#include "app/navigation/navigation_sources.h"
#include "engine/di/inject.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/streams/hot_streams.h"
#include "game/ingame/ingame_menu_signals.h"
#include "game/levels/end_game_menu_signals.h"
#include "meta/daily/daily_puzzle_popup_signals.h"
#include "meta/popups/language_tutorial.h"
#include "meta/progress/progress_menu_signals.h"
#include "meta/quiz/quiz_flow.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/device_services/neighbour_contracts.h"
#include "services/leaderboards/leaderboard_menu_signals.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Transitions {

/// The values of the first-launch test, read when loading completes.
class FirstLaunchTest {
 public:
  /// `levelsLoaded` false: the level configuration failed to load at start-up.
  FirstLaunchTest(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
                  std::shared_ptr<User::IUserAccountAndPreferencesController> userAccount,
                  std::shared_ptr<Popups::IGameLanguageTutorialController> languageTutorial,
                  std::function<bool()> levelsLoaded)
      : configValues_(std::move(configValues)),
        userAccount_(std::move(userAccount)),
        languageTutorial_(std::move(languageTutorial)),
        levelsLoaded_(std::move(levelsLoaded)) {}

  /// Straight into a level.
  bool IsFirstLaunch() const { return StraightIn() && levelsLoaded_(); }
  /// The home screen; also when there is no level to go into, so that loading still leads somewhere.
  bool GoesHome() const { return !EnterInGame() || LoadingCount() > 1 || TutorialAtLaunch() ||
                                 (LoadingCount() == 1 && !levelsLoaded_()); }

 private:
  // The test without the level check, which IsFirstLaunch adds. Take the setting on, a count of 1
  // and no tutorial: this is true, and with levels loaded the player goes into a level. With no
  // levels loaded IsFirstLaunch turns false and the last clause of GoesHome turns true, so the
  // home screen takes over.
  bool StraightIn() const { return EnterInGame() && LoadingCount() == 1 && !TutorialAtLaunch(); }
  bool EnterInGame() const { return configValues_->GetBoolValue(Keys::EnterInGameAtFirstGameLaunch); }
  // Read afresh at each call. The count must already include the loading that has just completed:
  // with the setting on and no tutorial, 1 leads into a level, 2 leads home, and a count still at
  // 0 matches neither test.
  int32_t LoadingCount() const { return userAccount_->TotalLoadingCompleted().Value().Count; }
  bool TutorialAtLaunch() const { return languageTutorial_->ShouldShowTutorial().Value().ShouldPlayAtLaunch; }

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> userAccount_;
  std::shared_ptr<Popups::IGameLanguageTutorialController> languageTutorial_;
  // A function and not a stored flag, because the test is built with its stream, before loading
  // completes, and the answer may change until then. It must not be empty: calling an empty
  // std::function throws.
  std::function<bool()> levelsLoaded_;
};

/// Whether a level configuration is loaded, from the property.
template <class TProperty>
std::function<bool()> LevelsLoaded(std::shared_ptr<TProperty> configuration) {
  // The closure shares ownership of the property and reads it at each call. The pointer to the
  // property itself must not be null; only the value inside it is tested.
  return [configuration = std::move(configuration)] { return configuration->Value() != nullptr; };
}

/// The home screen request, from fifteen sources.
class WantToDisplaySplashMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                            public tr::IWantToDisplaySplashMenuStream {
 public:
  using Button = Common::Component::Runtime::IButton;
  using RewardedResults = Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>;
  // Bundles what the other classes take as separate constructor parameters. The two Button members
  // have the same interface and are told apart by the id in their type.
  struct Dependencies {
    engine::di::Id<"Menu/Themes/BackButton", Button> themeBackButton;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<tr::ICurrentMenuStateController> menuState;
    // Feeds two branches, the theme menu and the level menu. Each tests for its own open menu, so
    // a back press in some other menu makes neither of them ask for the home screen.
    std::shared_ptr<tr::IWantToBackStream> backKey;
    std::shared_ptr<GamePopupController> popups;
    std::shared_ptr<Ads::IInterstitialAllowedService> allowed;
    std::shared_ptr<RewardedResults> rewardedResults;
    std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> backFromShop;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
    std::shared_ptr<User::IUserAccountAndPreferencesController> userAccount;
    std::shared_ptr<Popups::IGameLanguageTutorialController> languageTutorial;
    std::shared_ptr<Common::IObservable<InGame::WantToBackFromOptionsMenu>> backFromOptions;
    std::shared_ptr<Common::IObservable<EndGame::WantToHideEndGameMenu<Levels::LevelConfigData>>> endGameClosing;
    std::shared_ptr<Common::IObservable<InGame::WantToBackFromInGameMenu<Levels::LevelConfigData>>> levelLeft;
    std::shared_ptr<Common::IObservable<Collection::WantToBackFromCollectionMenu>> backFromCollection;
    std::shared_ptr<Common::IObservable<GamePopupState>> popupStates;
    std::shared_ptr<Common::IObservable<Quiz::WantToHideQuizMenu<Levels::LevelConfigData>>> quizClosing;
    std::shared_ptr<Common::IObservable<DailyPuzzle::WantToHideDailyPuzzlePopup<Levels::LevelConfigData>>>
        dailyPopupClosing;
    std::shared_ptr<Common::IObservable<GameServices::Leaderboard::WantToQuitLeaderboardMenu>> leaderboardLeft;
    std::shared_ptr<Common::IObservable<Profile::WantToQuitProfileMenu>> profileLeft;
    // Used here only to learn whether levels are loaded; this stream does not read a level from
    // it.
    std::shared_ptr<Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData,
                                                                            Levels::CategoryConfigurationData>>
        gameConfiguration;
    engine::di::Id<"LevelMenu/BackButton", Button> levelMenuBackButton;
  };
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplaySplashMenuStream>;

  // The test is built from the member deps, since the parameter has been moved from by then.
  // Members are initialised in the order of their declaration, so deps must stay declared before
  // firstLaunch.
  explicit WantToDisplaySplashMenuStream(Dependencies dependencies)
      : deps(std::move(dependencies)),
        firstLaunch(deps.configValues, deps.userAccount, deps.languageTutorial,
                    LevelsLoaded(deps.gameConfiguration)) {}

 protected:
  // Several signals also feed other streams, and the filters divide them. An end-game closing with
  // NextMenu SplashMenu passes here, while one with ShopMenu goes to the shop trigger. A filter
  // widened here could therefore make one event ask for two menus.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    using detail::AskingFor;
    using detail::WithoutInterstitial;
    using tr::MenuType;
    using Unit = engine::rx::Unit;
    auto menu = deps.menuState;
    auto popup = deps.popups;
    // Copies the whole test into the lambda, with its shared pointers and its function, so the
    // pipeline does not point back to this object.
    auto launch = firstLaunch;
    return detail::ToDisplayRequest({
        AskingFor<Unit>(
            deps.loadingCompleted->AsObservable(), [launch](const Unit&) { return launch.GoesHome(); }, deps.allowed,
            Keys::AdInterstitialLoadingToSplashEnabled),
        AskingFor<GamePopupState>(
            deps.popups->CurrentPopupState().AsObservable(),
            [](const GamePopupState& state) {
              // Waits for Closed, so the request comes when the rating popup is gone and not when
              // it starts to close.
              return state.CustomInfo == Popups::PopupType::RateApplicationAfterEndGameSplash &&
                     state.TransitionState == ::Popups::PopupTransitionState::Closed;
            },
            deps.allowed, Keys::AdInterstitialEndGameToSplashEnabled),
        WithoutInterstitial<RewardedResults::ValueType>(
            deps.rewardedResults->AsObservable(),
            [menu](const RewardedResults::ValueType& result) {
              // Looks at the previous menu, not the open one. A result for another ad source, or
              // one with a different previous menu, is ignored here.
              return result.SourceInfo == Ads::RewardedAdSourceType::LevelUnlock &&
                     menu->CurrentMenuState().Value().Previous == MenuType::SplashMenu;
            }),
        WithoutInterstitial<InGame::WantToBackFromOptionsMenu>(
            deps.backFromOptions->AsObservable(),
            [](const InGame::WantToBackFromOptionsMenu& back) { return back.Target == MenuType::SplashMenu; }),
        WithoutInterstitial<InGame::WantToBackFromShopMenu>(
            deps.backFromShop->AsObservable(),
            [](const InGame::WantToBackFromShopMenu& back) { return back.NextMenu == MenuType::SplashMenu; }),
        AskingFor<Unit>(
            engine::rx::Merge(deps.themeBackButton->OnClickAsObservable(), deps.backKey->AsObservable()),
            [menu, popup](const Unit&) {
              // The on-screen button and the back key are merged, so one test covers both. With a
              // popup shown over the theme menu a press of either gives nothing here.
              return menu->CurrentMenuState().Value().IsOpen(MenuType::ThemeMenu) && detail::NoPopupShown(*popup);
            },
            deps.allowed, Keys::AdInterstitialSplashToThemeEnabled),
        AskingFor<InGame::WantToBackFromInGameMenu<Levels::LevelConfigData>>(
            deps.levelLeft->AsObservable(),
            [](const InGame::WantToBackFromInGameMenu<Levels::LevelConfigData>& left) {
              // Leaving a level of another type does not ask for the home screen through this
              // source. The configuration is dereferenced unchecked, so the signal must carry one.
              return left.LevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
            },
            deps.allowed, Keys::AdInterstitialInGameToSplashEnabled),
        AskingFor<Collection::WantToBackFromCollectionMenu>(deps.backFromCollection->AsObservable(), deps.allowed,
                                                            Keys::AdInterstitialCollectionToSplashEnabled),
        AskingFor<EndGame::WantToHideEndGameMenu<Levels::LevelConfigData>>(
            deps.endGameClosing->AsObservable(),
            [](const EndGame::WantToHideEndGameMenu<Levels::LevelConfigData>& hide) {
              return hide.NextMenu == MenuType::SplashMenu;
            },
            deps.allowed, Keys::AdInterstitialEndGameToSplashEnabled),
        WithoutInterstitial<GamePopupState>(deps.popupStates->AsObservable(),
                                            [menu](const GamePopupState& state) {
                                              // Reacts to Closing, earlier than the rating popup's
                                              // branch, which waits for Closed. One path here: the
                                              // end-game menu closes towards the shop, the store
                                              // is not ready, the router shows this popup, and its
                                              // closing leads home, provided the end-game menu
                                              // still counts as open. Over another open menu the
                                              // closing gives nothing here.
                                              return state.CustomInfo == Popups::PopupType::ShopUnavailable &&
                                                     state.TransitionState == ::Popups::PopupTransitionState::Closing &&
                                                     menu->CurrentMenuState().Value().IsOpen(MenuType::EndGameMenu);
                                            }),
        AskingFor<Quiz::WantToHideQuizMenu<Levels::LevelConfigData>>(
            deps.quizClosing->AsObservable(),
            [](const Quiz::WantToHideQuizMenu<Levels::LevelConfigData>& hide) {
              return hide.NextMenu == MenuType::SplashMenu;
            },
            deps.allowed, Keys::AdInterstitialQuizToSplashEnabled),
        WithoutInterstitial<DailyPuzzle::WantToHideDailyPuzzlePopup<Levels::LevelConfigData>>(
            deps.dailyPopupClosing->AsObservable(),
            [](const DailyPuzzle::WantToHideDailyPuzzlePopup<Levels::LevelConfigData>& hide) {
              return hide.Reason == DailyPuzzle::DailyPopupPuzzleClosingReason::ClassicClose;
            }),
        WithoutInterstitial<GameServices::Leaderboard::WantToQuitLeaderboardMenu>(
            deps.leaderboardLeft->AsObservable(),
            [](const GameServices::Leaderboard::WantToQuitLeaderboardMenu& quit) {
              return quit.Destination == MenuType::SplashMenu;
            }),
        WithoutInterstitial<Profile::WantToQuitProfileMenu>(
            deps.profileLeft->AsObservable(),
            [](const Profile::WantToQuitProfileMenu& quit) { return quit.Destination == MenuType::SplashMenu; }),
        // The level menu opens from the home screen only: its way back leads there.
        WithoutInterstitial<Unit>(
            engine::rx::Merge(deps.levelMenuBackButton->OnClickAsObservable(), deps.backKey->AsObservable()),
            [menu, popup](const Unit&) {
              return menu->CurrentMenuState().Value().IsOpen(MenuType::LevelMenu) && detail::NoPopupShown(*popup);
            }),
    });
  }

 private:
  Dependencies deps;
  FirstLaunchTest firstLaunch;
};

/// On the very first launch, the level to start straight from loading.
template <class TLevelConfigData, class TCategoryConfigData>
class WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream final
    : public Common::AbstractHotStream<tr::LevelConfigurationPtr<TLevelConfigData>>,
      public tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData> {
 public:
  using Level = tr::LevelConfigurationPtr<TLevelConfigData>;
  using LastCompleted = Common::Optional<Level>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<Loading::ILoadingCompletedStream, User::IUserLastCompletedLevelStream<TLevelConfigData>,
                                  Configuration, ::DefaultConfig::Runtime::IConfigValuesService,
                                  User::IUserAccountAndPreferencesController, Popups::IGameLanguageTutorialController>;
  using Interfaces = engine::di::Interfaces<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>>;

  // LevelsLoaded is given this->gameConfiguration because the parameter of the same name is empty
  // once moved from. That member must stay declared before firstLaunch, or it would be read before
  // it is initialised.
  WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream(
      std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted,
      std::shared_ptr<User::IUserLastCompletedLevelStream<TLevelConfigData>> lastCompletedLevel,
      std::shared_ptr<Configuration> gameConfiguration,
      std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
      std::shared_ptr<User::IUserAccountAndPreferencesController> userAccount,
      std::shared_ptr<Popups::IGameLanguageTutorialController> languageTutorial)
      : loadingCompleted(std::move(loadingCompleted)),
        lastCompletedLevel(std::move(lastCompletedLevel)),
        gameConfiguration(std::move(gameConfiguration)),
        firstLaunch(std::move(configValues), std::move(userAccount), std::move(languageTutorial),
                    LevelsLoaded(this->gameConfiguration)) {}

 protected:
  engine::rx::Observable<Level> Describe() override {
    auto launch = firstLaunch;
    auto configuration = gameConfiguration;
    // The launch test runs first, so later loadings stop there. A loading that passes is paired
    // with the latest last-completed level, which must have been reported by then, even if as an
    // empty Optional; otherwise the loading is dropped and no level comes out.
    return loadingCompleted->AsObservable() |
           engine::rx::Where([launch](const engine::rx::Unit&) { return launch.IsFirstLaunch(); }) |
           engine::rx::WithLatestFrom(lastCompletedLevel->AsObservable()) |
           engine::rx::Select([configuration](const std::tuple<engine::rx::Unit, LastCompleted>& loaded) {
             // The launch test has already checked this same property for null. Without its level
             // check, the calls on game below could go through a null pointer.
             const auto& game = configuration->Value();
             const LastCompleted& last = std::get<1>(loaded);
             // Two kinds of absence are possible: an empty Optional and an Optional holding a null
             // pointer. Both have to be ruled out before LevelIndex is read.
             if (last.HasValue() && last.Value()) {
               const auto next = game->TryGetNextLevel(last.Value()->LevelIndex());
               if (next.HasValue()) return next.Value();
             }
             // Reached with no last completed level, and also when TryGetNextLevel finds none
             // after it, so a player past the final level is given the configuration for 1.
             return game->GetLevelConfiguration(1);
           });
  }

 private:
  std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<User::IUserLastCompletedLevelStream<TLevelConfigData>> lastCompletedLevel;
  std::shared_ptr<Configuration> gameConfiguration;
  FirstLaunchTest firstLaunch;
};

}  // namespace Lettora::Scripts::Runtime::Transitions
