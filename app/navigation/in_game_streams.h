/*
 * Turns menu closings, button clicks and the back key into two kinds of hot stream: requests to
 * show a menu, each with a flag for an advert on the way, and levels to play. The two kinds are
 * chained, since the in-game request listens to the next-level and selected-level streams and
 * takes each level they emit as a wish to open the menu. Sources are wired together in Describe,
 * while menu state, advert pacing and the daily configuration are read when an event arrives. The
 * classes store only their sources and keep nothing between events.
 */
#pragma once
/// Into a level and out of it: the in-game and end-of-level requests, and the
/// play intents of the next level, of a selected level (the daily puzzle's,
/// or a playable one picked in the level menu) and of the two retries, which
/// this game leaves silent.
///
/// The in-game request asks nothing while the in-game menu is the current
/// menu (opening or shown); the level intents still reach the level flow,
/// which loads the level at the in-game menu's next opening.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/navigation/navigation_sources.h"
#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/splash_menu_signals.h"
#include "game/ingame/ingame_menu_signals.h"
#include "game/levels/end_game_menu_signals.h"
#include "game/levels/level_menu.h"
#include "meta/daily/daily_puzzle_popup_signals.h"
#include "meta/quiz/quiz_flow.h"
#include "platform/config/game_configuration_streams.h"
#include "services/leaderboards/leaderboard_menu_signals.h"

namespace Lettora::Scripts::Runtime::Transitions {

/// The in-game menu request, from nine sources.
template <class TLevelConfigData, class TLevelSaveData>
class WantToDisplayInGameMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                            public tr::IWantToDisplayInGameMenuStream {
 public:
  using Level = tr::LevelConfigurationPtr<TLevelConfigData>;
  using Resumed = tr::LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Inject = engine::di::Deps<
      Common::IObservable<Menus::Splash::WantToPlayClassicFromSplashMenu>,
      tr::IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>,
      Common::IObservable<InGame::WantToBackFromOptionsMenu>, tr::IWantToBackStream, tr::ICurrentMenuStateController,
      tr::IWantToPlaySelectedLevelStream<TLevelConfigData>, Ads::IInterstitialAllowedService, GamePopupController,
      Common::IObservable<InGame::WantToBackFromShopMenu>, tr::IWantToPlayNextLevelStream<TLevelConfigData>,
      tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>,
      tr::IWantToResumeInGameStream<TLevelConfigData, TLevelSaveData>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayInGameMenuStream>;

  // The parameters stand in the same order as the types in Inject, so a new dependency goes into
  // both lists at the same place. They share their names with the fields: each initializer moves
  // from the parameter, which is empty afterwards and must not be used in a constructor body.
  WantToDisplayInGameMenuStream(
      std::shared_ptr<Common::IObservable<Menus::Splash::WantToPlayClassicFromSplashMenu>> playFromSplash,
      std::shared_ptr<tr::IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>> playFromLeaderboard,
      std::shared_ptr<Common::IObservable<InGame::WantToBackFromOptionsMenu>> backFromOptions,
      std::shared_ptr<tr::IWantToBackStream> backKey, std::shared_ptr<tr::ICurrentMenuStateController> menuState,
      std::shared_ptr<tr::IWantToPlaySelectedLevelStream<TLevelConfigData>> selectedLevel,
      std::shared_ptr<Ads::IInterstitialAllowedService> allowed, std::shared_ptr<GamePopupController> popups,
      std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> backFromShop,
      std::shared_ptr<tr::IWantToPlayNextLevelStream<TLevelConfigData>> nextLevel,
      std::shared_ptr<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>> firstLaunchLevel,
      std::shared_ptr<tr::IWantToResumeInGameStream<TLevelConfigData, TLevelSaveData>> resume)
      : playFromSplash(std::move(playFromSplash)),
        playFromLeaderboard(std::move(playFromLeaderboard)),
        backFromOptions(std::move(backFromOptions)),
        backKey(std::move(backKey)),
        menuState(std::move(menuState)),
        selectedLevel(std::move(selectedLevel)),
        allowed(std::move(allowed)),
        popups(std::move(popups)),
        backFromShop(std::move(backFromShop)),
        nextLevel(std::move(nextLevel)),
        firstLaunchLevel(std::move(firstLaunchLevel)),
        resume(std::move(resume)) {}

 protected:
  // Maps each source to a bool, merges the nine and drops what arrives while the in-game menu is
  // current. The bool says whether an advert is wanted on the way in, not whether the menu opens:
  // a false still becomes a display request.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    using detail::AskingFor;
    using detail::WithoutInterstitial;
    using tr::MenuType;
    // The lambdas below capture these shared pointers and not this, so the finished stream keeps
    // the services alive by itself and does not depend on the lifetime of this object.
    auto menu = menuState;
    auto popup = popups;
    auto pacing = allowed;
    // Several sources share a pacing key, so changing one key's setting affects them together: the
    // options menu, the Resume button and the back key use the pause-to-game key, while the home
    // screen, the leaderboard and a selected level use the splash-to-game key. For a selected
    // level both conditions must hold: with adverts allowed and RequireAdDisplay true, the result
    // is true && false, so the menu opens without an interstitial.
    auto wishes = engine::rx::Merge(std::vector<detail::Wish>{
        AskingFor<Level>(firstLaunchLevel->AsObservable(), allowed, Keys::AdInterstitialLoadingToSplashEnabled),
        AskingFor<Menus::Splash::WantToPlayClassicFromSplashMenu>(playFromSplash->AsObservable(), allowed,
                                                                  Keys::AdInterstitialSplashToInGameEnabled),
        AskingFor<Level>(playFromLeaderboard->AsObservable(), allowed, Keys::AdInterstitialSplashToInGameEnabled),
        AskingFor<InGame::WantToBackFromOptionsMenu>(
            backFromOptions->AsObservable(),
            [](const InGame::WantToBackFromOptionsMenu& back) { return back.Target == MenuType::InGameMenu; }, allowed,
            Keys::AdInterstitialPauseToInGameResumeEnabled),
        // The pause menu's Resume button: without it the button would ask for the level and nothing
        // would take the player back to it.
        AskingFor<Resumed>(resume->AsObservable(), allowed, Keys::AdInterstitialPauseToInGameResumeEnabled),
        AskingFor<engine::rx::Unit>(
            backKey->AsObservable(),
            [menu, popup](const engine::rx::Unit&) {
              // Read at each key press, so the decision follows the menu state of that moment and
              // not the one at subscription.
              const tr::MenuState& state = menu->CurrentMenuState().Value();
              // The back key means resume only with no popup on screen and a fully opened pause
              // menu that was entered from the in-game menu. If the pause menu was entered from
              // the splash menu, Previous is SplashMenu and the press asks for nothing here.
              return detail::NoPopupShown(*popup) && state.IsOpen(MenuType::PauseMenu) &&
                     state.Previous == MenuType::InGameMenu;
            },
            allowed, Keys::AdInterstitialPauseToInGameResumeEnabled),
        selectedLevel->AsObservable() | engine::rx::Select([pacing](const Level& level) {
          // A level that requires an advert never asks for one on the way in.
          return pacing->CanShowInterstitialWithConfigKey(Keys::AdInterstitialSplashToInGameEnabled) &&
                 !level->RequireAdDisplay();
        }),
        WithoutInterstitial<InGame::WantToBackFromShopMenu>(
            backFromShop->AsObservable(),
            [](const InGame::WantToBackFromShopMenu& back) { return back.NextMenu == MenuType::InGameMenu; }),
        AskingFor<Level>(nextLevel->AsObservable(), allowed, Keys::AdInterstitialEndGameToInGameNextEnabled),
    });
    // The filter sits behind the merge so that one rule covers all nine sources. It compares
    // Current alone, without IsOpen, because a menu that is still opening must block a second
    // request too. A blocked wish is dropped, not queued: a next level that arrives while Current
    // is InGameMenu asks for no menu now or later. The pacing service has already been asked by
    // then, since the mapping to bool runs first.
    return detail::ToDisplayRequest(wishes | engine::rx::Where([menu](bool) {
                                      return menu->CurrentMenuState().Value().Current != MenuType::InGameMenu;
                                    }));
  }

 private:
  std::shared_ptr<Common::IObservable<Menus::Splash::WantToPlayClassicFromSplashMenu>> playFromSplash;
  std::shared_ptr<tr::IWantToGoToInGameFromLeaderboardMenuStream<TLevelConfigData>> playFromLeaderboard;
  std::shared_ptr<Common::IObservable<InGame::WantToBackFromOptionsMenu>> backFromOptions;
  std::shared_ptr<tr::IWantToBackStream> backKey;
  std::shared_ptr<tr::ICurrentMenuStateController> menuState;
  std::shared_ptr<tr::IWantToPlaySelectedLevelStream<TLevelConfigData>> selectedLevel;
  // Asked once per event with the key of the transition, so a changed answer takes effect at the
  // next event without subscribing again.
  std::shared_ptr<Ads::IInterstitialAllowedService> allowed;
  std::shared_ptr<GamePopupController> popups;
  std::shared_ptr<Common::IObservable<InGame::WantToBackFromShopMenu>> backFromShop;
  // Only the arrival of a level matters here, as the request carries no level. The same holds for
  // the selected, leaderboard and first-launch levels.
  std::shared_ptr<tr::IWantToPlayNextLevelStream<TLevelConfigData>> nextLevel;
  std::shared_ptr<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData>> firstLaunchLevel;
  std::shared_ptr<tr::IWantToResumeInGameStream<TLevelConfigData, TLevelSaveData>> resume;
};

/// The end-of-level menu request, on each ended level.
template <class TLevelConfigData>
class WantToDisplayEndGameMenuStream final : public Common::AbstractHotStream<tr::WantToDisplayMenuParameters>,
                                             public tr::IWantToDisplayEndGameMenuStream {
 public:
  using Level = tr::LevelConfigurationPtr<TLevelConfigData>;
  using LeaderboardLeft = GameServices::Leaderboard::WantToQuitLeaderboardMenu;
  using Inject = engine::di::Deps<tr::IEndGameTriggerStream<TLevelConfigData>, Ads::IInterstitialAllowedService,
                                  Common::IObservable<LeaderboardLeft>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToDisplayEndGameMenuStream>;

  WantToDisplayEndGameMenuStream(std::shared_ptr<tr::IEndGameTriggerStream<TLevelConfigData>> endGameTrigger,
                                 std::shared_ptr<Ads::IInterstitialAllowedService> allowed,
                                 std::shared_ptr<Common::IObservable<LeaderboardLeft>> leaderboardLeft)
      : endGameTrigger(std::move(endGameTrigger)),
        allowed(std::move(allowed)),
        leaderboardLeft(std::move(leaderboardLeft)) {}

 protected:
  // Besides ended levels, this listens to the leaderboard, so that a player who went there from
  // the end-of-level menu can come back. That way back asks for no advert.
  engine::rx::Observable<tr::WantToDisplayMenuParameters> Describe() override {
    auto pacing = allowed;
    return detail::ToDisplayRequest({
        endGameTrigger->AsObservable() | engine::rx::Select([pacing](const Level& level) {
          // The key depends on the level that has just ended: a DailyPuzzle level is paced by the
          // daily-game key, and a level of another type by the general in-game key. The two
          // transitions can therefore be switched separately.
          return pacing->CanShowInterstitialWithConfigKey(
              level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle
                  ? Keys::AdInterstitialInGameDailyGameToEndGameEnabled
                  : Keys::AdInterstitialInGameToEndGameEnabled);
        }),
        detail::WithoutInterstitial<LeaderboardLeft>(leaderboardLeft->AsObservable(),
                                                     [](const LeaderboardLeft& quit) {
                                                       // The leaderboard can be left towards several menus.
                                                       // Only a quit aimed at the end-of-level menu counts,
                                                       // as the others would open the wrong menu from here.
                                                       return quit.Destination == tr::MenuType::EndGameMenu;
                                                     }),
    });
  }

 private:
  std::shared_ptr<tr::IEndGameTriggerStream<TLevelConfigData>> endGameTrigger;
  std::shared_ptr<Ads::IInterstitialAllowedService> allowed;
  std::shared_ptr<Common::IObservable<LeaderboardLeft>> leaderboardLeft;
};

/// The next level, when the end-of-level menu or the quiz closes towards the
/// in-game menu. An end-of-level close without a level is logged and loads
/// nothing; the stream goes on.
class WantToPlayNextLevelStream final : public Common::AbstractHotStream<GameLevel>,
                                        public tr::IWantToPlayNextLevelStream<Levels::LevelConfigData> {
 public:
  using EndGameClosing = EndGame::WantToHideEndGameMenu<Levels::LevelConfigData>;
  using QuizClosing = Quiz::WantToHideQuizMenu<Levels::LevelConfigData>;
  // Lazy: the end-of-level menu reads the level stream that reads this one.
  using Inject = engine::di::Deps<engine::di::Lazy<Common::IObservable<EndGameClosing>>, Common::IObservable<QuizClosing>>;
  using Interfaces = engine::di::Interfaces<tr::IWantToPlayNextLevelStream<Levels::LevelConfigData>>;

  // The lazy reference is only stored here. Calling Get in the constructor would resolve the
  // end-of-level menu while this stream is still being built, and so close the dependency circle.
  WantToPlayNextLevelStream(engine::di::LazyRef<Common::IObservable<EndGameClosing>> endGameClosing,
                            std::shared_ptr<Common::IObservable<QuizClosing>> quizClosing)
      : endGameClosing(std::move(endGameClosing)), quizClosing(std::move(quizClosing)) {}

 protected:
  // Both sources go through Choose, where an empty optional means that nothing is emitted for that
  // closing. The lazy reference is resolved here, once the objects of the circle exist.
  engine::rx::Observable<GameLevel> Describe() override {
    return engine::rx::Merge(
        detail::Choose<EndGameClosing, GameLevel>(
            endGameClosing.Get()->AsObservable(),
            [](const EndGameClosing& hide) -> std::optional<GameLevel> {
              // The target is checked before the level, so closing towards another menu, where a
              // missing level is normal, is passed over without an error in the log.
              if (hide.NextMenu != tr::MenuType::InGameMenu) return std::nullopt;
              // A level can be absent in two ways, as no value at all or as a value holding a null
              // pointer. HasValue is tested first because Value may be read only when there is
              // one.
              if (!hide.NextLevel.HasValue() || !hide.NextLevel.Value()) {
                engine::core::Log::Error(
                    "WantToPlayNextLevelStream: the end-of-level menu closed towards the in-game menu without a next "
                    "level");
                return std::nullopt;
              }
              return hide.NextLevel.Value();
            }),
        detail::Choose<QuizClosing, GameLevel>(quizClosing->AsObservable(),
                                               [](const QuizClosing& hide) -> std::optional<GameLevel> {
                                                 // The three tests run from left to right, so Value
                                                 // is read only after HasValue. Unlike the
                                                 // end-of-level menu, a quiz that closes towards the
                                                 // game without a level is passed over with no log
                                                 // entry.
                                                 if (hide.NextMenu != tr::MenuType::InGameMenu ||
                                                     !hide.NextLevel.HasValue() || !hide.NextLevel.Value())
                                                   return std::nullopt;
                                                 return hide.NextLevel.Value();
                                               }));
  }

 private:
  // Kept lazy for the whole life of the object; Describe is the only place that resolves it.
  engine::di::LazyRef<Common::IObservable<EndGameClosing>> endGameClosing;
  std::shared_ptr<Common::IObservable<QuizClosing>> quizClosing;
};

/// The level picked in the daily puzzle popup, or today's daily puzzle from
/// the home screen's button. An absent pick or a failed date lookup is logged
/// and loads nothing; the stream goes on.
template <class TLevelConfigData, class TLevelSaveData>
class WantToPlaySelectedLevelStream final : public Common::AbstractHotStream<tr::LevelConfigurationPtr<TLevelConfigData>>,
                                            public tr::IWantToPlaySelectedLevelStream<TLevelConfigData> {
 public:
  using Level = tr::LevelConfigurationPtr<TLevelConfigData>;
  using PopupClosing = DailyPuzzle::WantToHideDailyPuzzlePopup<TLevelConfigData>;
  using DailyButton = Menus::Splash::WantToPlayDailyPuzzleFromSplashMenu;
  using DailyLevels = Common::LevelConfig::IDailyLevelReactiveProperty<TLevelConfigData>;
  using Clicks = Levels::ILevelClickedController<TLevelConfigData>;
  using Inject = engine::di::Deps<Common::IObservable<DailyButton>, Common::IObservable<PopupClosing>, DailyLevels,
                                  engine::core::Clocks, Clicks>;
  using Interfaces = engine::di::Interfaces<tr::IWantToPlaySelectedLevelStream<TLevelConfigData>>;

  WantToPlaySelectedLevelStream(std::shared_ptr<Common::IObservable<DailyButton>> dailyButton,
                                std::shared_ptr<Common::IObservable<PopupClosing>> popupClosing,
                                std::shared_ptr<DailyLevels> dailyLevels, std::shared_ptr<engine::core::Clocks> clocks,
                                std::shared_ptr<Clicks> levelClicks)
      : dailyButton(std::move(dailyButton)),
        popupClosing(std::move(popupClosing)),
        dailyLevels(std::move(dailyLevels)),
        clocks(std::move(clocks)),
        levelClicks(std::move(levelClicks)) {}

 protected:
  // Merges three independent ways to pick a level: the daily puzzle popup, the home screen's daily
  // button and the level list. Each one filters its own events and emits a level or nothing, so a
  // failed pick in one does not disturb the other two.
  engine::rx::Observable<Level> Describe() override {
    using Reason = DailyPuzzle::DailyPopupPuzzleClosingReason;
    auto daily = dailyLevels;
    auto clock = clocks;
    return engine::rx::Merge(
        detail::Choose<PopupClosing, Level>(popupClosing->AsObservable(),
                                            [](const PopupClosing& hide) -> std::optional<Level> {
                                              // A popup can close for other reasons than play.
                                              // Those are ignored silently and before the level
                                              // check, so that only a closing meant to start a
                                              // level can log an error.
                                              if (hide.Reason != Reason::PlayDaily && hide.Reason != Reason::PlayClassic)
                                                return std::nullopt;
                                              if (!hide.LevelConfiguration.HasValue() || !hide.LevelConfiguration.Value()) {
                                                engine::core::Log::Error(
                                                    "WantToPlaySelectedLevelStream: the daily puzzle popup closed to "
                                                    "play without a level");
                                                return std::nullopt;
                                              }
                                              return hide.LevelConfiguration.Value();
                                            }),
        detail::Choose<DailyButton, Level>(
            dailyButton->AsObservable(), [daily, clock](const DailyButton&) -> std::optional<Level> {
              // Read at the click, not at wiring: a configuration that finishes loading after the
              // stream was set up is used by the next click, and a click before that is logged and
              // dropped.
              const auto& configuration = daily->Value();
              if (!configuration) {
                engine::core::Log::Error("WantToPlaySelectedLevelStream: no daily configuration is loaded");
                return std::nullopt;
              }
              // The lookup can throw. By the rules of Rx an exception that escapes a selector ends
              // the stream with an error, after which the daily button and the other two sources
              // would start no more levels, so it is turned into an empty result here.
              try {
                // Today comes from the injected clock at each click, so a session that runs past
                // midnight gets the new day's puzzle.
                return configuration->GetDailyPuzzleForDate(engine::core::DateTime::Today(*clock), 0);
              } catch (const std::exception& error) {
                engine::core::Log::Error(std::string("WantToPlaySelectedLevelStream: no daily puzzle for today: ") +
                                         error.what());
                return std::nullopt;
              }
            }),
        // A playable level picked in the level menu's list.
        detail::Choose<Levels::LevelClickedInfo<TLevelConfigData>, Level>(
            levelClicks->LastClickedLevel().AsObservable(),
            [](const Levels::LevelClickedInfo<TLevelConfigData>& clicked) -> std::optional<Level> {
              // Clicks with another intent are reported through the same property, so the intent
              // has to be tested as well as the level. Neither case is logged.
              if (clicked.ClickedLevelIntent != Levels::ClickedLevelIntent::LevelIsPlayable || !clicked.LevelConfiguration)
                return std::nullopt;
              return clicked.LevelConfiguration;
            }));
  }

 private:
  std::shared_ptr<Common::IObservable<DailyButton>> dailyButton;
  std::shared_ptr<Common::IObservable<PopupClosing>> popupClosing;
  std::shared_ptr<DailyLevels> dailyLevels;
  // Passed to DateTime::Today in place of reading the system time directly, which lets a test
  // choose the day.
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<Clicks> levelClicks;
};

/// Never emits and never completes.
template <class TLevelConfigData, class TLevelSaveData>
class WantToRetryCurrentLevelStream final : public Common::AbstractHotStream<tr::LevelConfigurationPtr<TLevelConfigData>>,
                                            public tr::IWantToRetryCurrentLevelStream<TLevelConfigData> {
 public:
  using Interfaces = engine::di::Interfaces<tr::IWantToRetryCurrentLevelStream<TLevelConfigData>>;

 protected:
  // A subscriber stays subscribed without hearing anything. A merge that includes this stream
  // cannot complete, even when all its other sources have.
  engine::rx::Observable<tr::LevelConfigurationPtr<TLevelConfigData>> Describe() override {
    return engine::rx::Never<tr::LevelConfigurationPtr<TLevelConfigData>>();
  }
};

/// Completes at once without emitting.
template <class TLevelConfigData>
class WantToRetryLastCompletedLevelStream final
    : public Common::AbstractHotStream<tr::LevelConfigurationPtr<TLevelConfigData>>,
      public tr::IWantToRetryLastCompletedLevelStream<TLevelConfigData> {
 public:
  using Interfaces = engine::di::Interfaces<tr::IWantToRetryLastCompletedLevelStream<TLevelConfigData>>;

 protected:
  // Differs from the silent stream above in that it ends: a merge that includes it completes as
  // soon as its other sources do, while a subscriber on its own gets only the completion.
  engine::rx::Observable<tr::LevelConfigurationPtr<TLevelConfigData>> Describe() override {
    return engine::rx::Empty<tr::LevelConfigurationPtr<TLevelConfigData>>();
  }
};

}  // namespace Lettora::Scripts::Runtime::Transitions
