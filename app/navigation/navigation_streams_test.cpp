// The nineteen navigation streams, each driven through its sources as the
// installer wires them. The interstitial switches all read true here, so a
// request's wish tells whether its source asked the pacing, and the record of
// the switches asked tells which one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/navigation/navigation_test_kit.h"
#include "engine/core/time_zone.h"

namespace Lettora::Scripts::Runtime::Transitions {
namespace {

using testkit::Level;
using testkit::MakeLevel;
using testkit::NavigationBed;
using testkit::Recorder;
using tr::MenuType;
using tr::WantToDisplayMenuParameters;
using Unit = engine::rx::Unit;
using PopupType = Popups::PopupType;
using PTS = ::Popups::PopupTransitionState;
using Reason = ::Popups::PopupClosingReason;
using DailyReason = DailyPuzzle::DailyPopupPuzzleClosingReason;
using Requests = Recorder<WantToDisplayMenuParameters>;

/// One source of a display stream: what the test does, and what must come of it.
struct SourceCase {
  // Becomes the end of the generated test name, so it must be unique within its suite and hold
  // letters and digits only. In SmallMenuRequest its first word also selects the stream under
  // test.
  const char* name;
  // Runs once the container is loaded and the recorder is attached. State such as the current menu
  // or an open popup has to be set inside it before the signal that depends on that state.
  std::function<void(NavigationBed&)> act;
  /// The switch the source asks, or "" when it asks none (and wishes false).
  std::string key;
  // With false, ExpectSource stops after checking that nothing was requested and does not look at
  // the switches, so a source may still have asked one.
  bool requested = true;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

/// Runs one case against the stream of contract I and checks the one request and its switch.
template <class I>
void ExpectSource(const SourceCase& c) {
  // The order matters: load the container, attach the recorder, empty the record of asked
  // switches, and only then act. What is read afterwards therefore belongs to the case's own
  // action.
  NavigationBed b;
  // Refusing pacing would make the wish false even after a switch was asked, and the comparison of
  // the wish with the key below would then fail for each case that names a switch.
  b.pacing->pacingAllows = true;
  b.Load();
  Requests requests(*b.Resolve<I>());
  // Streams connect while the container loads and can ask a switch at that moment, as the quiz
  // stream does when its flow is already starting. Those entries are thrown away here.
  b.TakeAsked();

  c.act(b);

  const std::vector<std::string> asked = b.TakeAsked();
  if (!c.requested) {
    EXPECT_TRUE(requests.values.empty());
    return;
  }
  // An ASSERT and not an EXPECT, because the next check reads element 0 and must not run on an
  // empty list. It also catches two sources answering the same action.
  ASSERT_EQ(requests.values.size(), 1u);
  // A case that names a switch must wish for an interstitial, and one with an empty key must not.
  // With switches on and pacing allowing, the two always go together in this helper.
  EXPECT_EQ(requests.values[0].WantToDisplayInterstitial, !c.key.empty());
  if (c.key.empty()) {
    EXPECT_TRUE(asked.empty());
  } else {
    // Comparing whole vectors demands exactly one question, so a source that asks the right switch
    // twice, or asks a second one as well, fails.
    EXPECT_EQ(asked, std::vector<std::string>{c.key});
  }
}

// The id follows the index, so Classic(2) has the id "L2". The tests compare these ids to tell
// which level came through a stream.
Level Classic(int index = 1) { return MakeLevel(index, "L" + std::to_string(index)); }
Level Daily() { return MakeLevel(20260101, "D1", Common::LevelConfig::LevelType::DailyPuzzle); }

// Only the source of the reward is filled in. The other fields keep their defaults, since the
// cases below tell rewards apart by that source.
Common::Application::AdRewardedResult<Ads::RewardedAdSourceType> Reward(Ads::RewardedAdSourceType source) {
  Common::Application::AdRewardedResult<Ads::RewardedAdSourceType> result;
  result.SourceInfo = source;
  return result;
}

// Converts the argument to Level before wrapping it, so the result is an optional of exactly the
// type that the closing signals carry.
template <class T>
Common::Optional<Level> Some(T level) {
  return Common::Optionals::Of(Level(level));
}

// ---- the home screen

class HomeRequest : public ::testing::TestWithParam<SourceCase> {};

// Runs each case below through ExpectSource, with a new container per case, so no menu, popup or
// launch count carries over from one case to the next.
TEST_P(HomeRequest, ComesFromItsSourceWithItsSwitch) { ExpectSource<tr::IWantToDisplaySplashMenuStream>(GetParam()); }

// Cases that expect a request sit next to near copies that differ in one condition, such as
// another previous menu or a popup that is open. A change that loosens a filter shows up in the
// near copy, while the case that expects a request would still pass.
INSTANTIATE_TEST_SUITE_P(
    Sources, HomeRequest,
    ::testing::Values(
        SourceCase{"LoadingCompletedOnALaterLaunch",
                   [](NavigationBed& b) {
                     // The count is raised to 2 before loading completes, because the launch count
                     // decides between the home screen and the direct way into a level. The next
                     // case leaves the count as the bed has it and expects no home request.
                     b.account->loadings.SetValue(User::TotalLoadingCompleted{2});
                     b.loadingCompleted->Push(Unit{});
                   },
                   "ad_interstitial_loading_to_splash_next_enabled"},
        SourceCase{"LoadingCompletedOnTheFirstLaunchIsNotHome",
                   [](NavigationBed& b) { b.loadingCompleted->Push(Unit{}); }, "", false},
        SourceCase{"RatePopupAfterALevelClosed",
                   [](NavigationBed& b) { b.popups->Set(PopupType::RateApplicationAfterEndGameSplash, PTS::Closed); },
                   "ad_interstitial_endgame_to_splash_enabled"},
        SourceCase{"RatePopupStillClosing",
                   [](NavigationBed& b) { b.popups->Set(PopupType::RateApplicationAfterEndGameSplash, PTS::Closing); },
                   "", false},
        SourceCase{"LevelUnlockRewardWithHomeAsPreviousMenu",
                   [](NavigationBed& b) {
                     // The first argument is the previous menu and the second the current one.
                     // Here an advertisement was opened from home, so the reward for unlocking a
                     // level leads back there.
                     b.menu->Set(MenuType::SplashMenu, MenuType::AdvertisementMenu);
                     b.rewarded->Push(Reward(Ads::RewardedAdSourceType::LevelUnlock));
                   },
                   ""},
        SourceCase{"LevelUnlockRewardWithAnotherPreviousMenu",
                   [](NavigationBed& b) {
                     // The reward is the same as in the case before, but the advertisement was
                     // opened from the level menu. The previous menu alone keeps the home request
                     // from being made.
                     b.menu->Set(MenuType::LevelMenu, MenuType::AdvertisementMenu);
                     b.rewarded->Push(Reward(Ads::RewardedAdSourceType::LevelUnlock));
                   },
                   "", false},
        SourceCase{"OtherRewardWithHomeAsPreviousMenu",
                   [](NavigationBed& b) {
                     // Home is the previous menu again, but the reward comes from the end of a
                     // level. Both the previous menu and the reward's source have to match.
                     b.menu->Set(MenuType::SplashMenu, MenuType::AdvertisementMenu);
                     b.rewarded->Push(Reward(Ads::RewardedAdSourceType::EndGame));
                   },
                   "", false},
        SourceCase{"BackFromOptionsToHome",
                   [](NavigationBed& b) { b.backFromOptions->Push({MenuType::SplashMenu}); }, ""},
        SourceCase{"BackFromOptionsToTheLevel",
                   [](NavigationBed& b) { b.backFromOptions->Push({MenuType::InGameMenu}); }, "", false},
        SourceCase{"BackFromShopToHome", [](NavigationBed& b) { b.backFromShop->Push({MenuType::SplashMenu}); }, ""},
        SourceCase{"ThemeBackButtonOnTheOpenThemeMenu",
                   [](NavigationBed& b) {
                     // Leaving the themes asks the same switch as opening them from home, despite
                     // the direction in its name. ThemeRequest below expects that key for the way
                     // in.
                     b.menu->Set(MenuType::SplashMenu, MenuType::ThemeMenu);
                     b.themeBack->Click();
                   },
                   "ad_interstitial_splash_to_theme_enabled"},
        SourceCase{"BackKeyOnTheOpenThemeMenu",
                   [](NavigationBed& b) {
                     // The back key takes the same way out as the button on the menu, so it must
                     // ask the same switch. The three cases after this one hold what can block the
                     // key.
                     b.menu->Set(MenuType::SplashMenu, MenuType::ThemeMenu);
                     b.backKey->Push(Unit{});
                   },
                   "ad_interstitial_splash_to_theme_enabled"},
        SourceCase{"BackKeyOnTheThemeMenuWithAPopupOpen",
                   [](NavigationBed& b) {
                     b.menu->Set(MenuType::SplashMenu, MenuType::ThemeMenu);
                     // The popup is opened before the key is pressed, since the stream judges the
                     // press by the state at that moment. With a popup open, the menu underneath
                     // must not react.
                     b.popups->Set(PopupType::ApplicationQuit, PTS::Opened);
                     b.backKey->Push(Unit{});
                   },
                   "", false},
        SourceCase{"BackKeyWhileTheThemeMenuOpens",
                   [](NavigationBed& b) {
                     // The flags are combined: the old menu is closing while the new one opens.
                     // ThemeMenu is already the current menu, so checking that alone would let the
                     // press through in the middle of a transition.
                     b.menu->Set(MenuType::SplashMenu, MenuType::ThemeMenu,
                                 tr::TransitionState::Closing | tr::TransitionState::Opening);
                     b.backKey->Push(Unit{});
                   },
                   "", false},
        SourceCase{"BackKeyOnAnotherMenu",
                   [](NavigationBed& b) {
                     b.menu->Set(MenuType::SplashMenu, MenuType::ShopMenu);
                     b.backKey->Push(Unit{});
                   },
                   "", false},
        SourceCase{"LevelMenuBackButtonOnTheOpenLevelMenu",
                   [](NavigationBed& b) {
                     // Leaving the level menu asks no switch, so the request wishes for no
                     // interstitial even though pacing would allow one. This differs from leaving
                     // the themes.
                     b.menu->Set(MenuType::SplashMenu, MenuType::LevelMenu);
                     b.levelMenuBack->Click();
                   },
                   ""},
        SourceCase{"BackKeyOnTheOpenLevelMenu",
                   [](NavigationBed& b) {
                     b.menu->Set(MenuType::SplashMenu, MenuType::LevelMenu);
                     b.backKey->Push(Unit{});
                   },
                   ""},
        SourceCase{"BackKeyOnTheLevelMenuWithAPopupOpen",
                   [](NavigationBed& b) {
                     b.menu->Set(MenuType::SplashMenu, MenuType::LevelMenu);
                     // Same rule as for the themes, with another kind of popup, so the block does
                     // not hang on one popup type.
                     b.popups->Set(PopupType::MustCompleteMoreLevels, PTS::Opened);
                     b.backKey->Push(Unit{});
                   },
                   "", false},
        SourceCase{"BackKeyWhileTheLevelMenuOpens",
                   [](NavigationBed& b) {
                     b.menu->Set(MenuType::SplashMenu, MenuType::LevelMenu,
                                 tr::TransitionState::Closing | tr::TransitionState::Opening);
                     b.levelMenuBack->Click();
                   },
                   "", false},
        SourceCase{"LeavingAClassicLevel", [](NavigationBed& b) { b.levelLeft->Push({Classic()}); },
                   "ad_interstitial_ingame_to_splash_next_enabled"},
        SourceCase{"LeavingADailyLevel", [](NavigationBed& b) { b.levelLeft->Push({Daily()}); }, "", false},
        SourceCase{"BackFromTheCollection", [](NavigationBed& b) { b.backFromCollection->Push({}); },
                   "ad_interstitial_collection_to_splash_enabled"},
        SourceCase{"EndOfLevelClosingTowardsHome",
                   [](NavigationBed& b) {
                     // The payload holds the level that ended, the menu to go to and the level to
                     // play next. Going home needs no next level, so the last part is empty.
                     b.endGameClosing->Push({Classic(), MenuType::SplashMenu, Common::Optionals::Empty<Level>()});
                   },
                   "ad_interstitial_endgame_to_splash_enabled"},
        SourceCase{"EndOfLevelClosingTowardsTheNextLevel",
                   [](NavigationBed& b) { b.endGameClosing->Push({Classic(), MenuType::InGameMenu, Some(Classic(2))}); },
                   "", false},
        SourceCase{"ShopUnavailableStartsClosingOverTheEndOfLevel",
                   [](NavigationBed& b) {
                     // Closing is enough for this popup when the end-of-level menu is current,
                     // whereas the rate popup above has to reach Closed and asks for nothing while
                     // it is still closing.
                     b.menu->Set(MenuType::InGameMenu, MenuType::EndGameMenu);
                     b.popups->Set(PopupType::ShopUnavailable, PTS::Closing);
                   },
                   ""},
        SourceCase{"ShopUnavailableClosingElsewhere",
                   [](NavigationBed& b) {
                     // The same popup closing over the level menu leads nowhere, so the current
                     // menu is part of the condition and not just the popup's kind and state.
                     b.menu->Set(MenuType::SplashMenu, MenuType::LevelMenu);
                     b.popups->Set(PopupType::ShopUnavailable, PTS::Closing);
                   },
                   "", false},
        SourceCase{"QuizClosingTowardsHome",
                   [](NavigationBed& b) { b.quizClosing->Push({MenuType::SplashMenu, {}}); },
                   "ad_interstitial_quiz_to_splash_enabled"},
        SourceCase{"DailyPopupClosedWithItsCloseButton",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({{}, DailyReason::ClassicClose}); }, ""},
        SourceCase{"DailyPopupClosedForTheShop",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({{}, DailyReason::Shop}); }, "", false},
        SourceCase{"DailyPopupClosedToPlay",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({Some(Daily()), DailyReason::PlayDaily}); }, "",
                   false},
        SourceCase{"DailyPopupClosedForBankruptcy",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({{}, DailyReason::Bankruptcy}); }, "", false},
        SourceCase{"LeaderboardTowardsHome",
                   [](NavigationBed& b) { b.leaderboardLeft->Push({MenuType::SplashMenu}); }, ""},
        SourceCase{"LeaderboardTowardsTheEndOfLevel",
                   [](NavigationBed& b) { b.leaderboardLeft->Push({MenuType::EndGameMenu}); }, "", false},
        SourceCase{"ProfileTowardsHome", [](NavigationBed& b) { b.profileLeft->Push({MenuType::SplashMenu}); }, "",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- first launch: exactly one of the two paths once the launch is counted

struct LaunchCase {
  // Used as the end of the generated test name and as the printed form of the case, so it has to
  // be unique in the table.
  const char* name;
  // Value given to the switch enter_in_game_at_first_launch. With false, even the first launch
  // goes to the home screen.
  bool enterInGame;
  // How many launches have been counted: 1 is the first launch and 2 a later one. With 0 the
  // launch is not counted yet, and neither the home screen nor a level may be requested.
  int32_t loadings;
  // True when the language tutorial is due at launch. It then outranks the direct way into a
  // level, and the launch goes home.
  bool tutorialAtLaunch;
  int32_t lastCompletedIndex;  // 0: none
  // Whether exactly one home request is expected. It is false both when a level starts and when
  // the launch is uncounted, so the level field is needed to tell those two apart.
  bool goesHome;
  const char* level;  // the first-launch level, or "" for none
  // Takes the configuration away just before loading completes. Without levels there is nothing to
  // enter, so a first launch falls back to the home screen.
  bool levelsMissing = false;  // the level configuration failed to load
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class FirstLaunch : public ::testing::TestWithParam<LaunchCase> {};

// Listens to the home, in-game and first-level streams at once, because the point is that they
// exclude each other. Checking one alone would miss a launch that goes both ways.
TEST_P(FirstLaunch, GoesHomeOrStraightIntoALevel) {
  const LaunchCase& c = GetParam();
  NavigationBed b;
  b.pacing->pacingAllows = true;
  b.switches->values["enter_in_game_at_first_launch"] = c.enterInGame;
  // Turned off while pacing allows, so a false wish on either path comes from this switch and not
  // from a refusal by the pacing.
  b.switches->values["ad_interstitial_loading_to_splash_next_enabled"] = false;
  // The answer carries the suffix "_v" and the number 2. The case that has completed level 3
  // expects "L2_v", which is the id of level 2 followed by that suffix.
  b.virtualLevels->answer = Common::LevelConfig::VirtualLevelInfo{"_v", 4, 2, true};
  b.account->loadings.SetValue(User::TotalLoadingCompleted{c.loadings});
  // The middle flag is the one under test, and the two around it stay false in each case.
  b.languageTutorial->state.SetValue({false, c.tutorialAtLaunch, false});
  b.Load();
  Requests home(*b.Resolve<tr::IWantToDisplaySplashMenuStream>());
  Requests inGame(*b.Resolve<tr::IWantToDisplayInGameMenuStream>());
  Recorder<Level> level(*b.Resolve<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<testkit::L>>());
  // The configuration is read while it is still set, because the last completed level is looked up
  // in it. Removing it first would leave nothing to look the level up in.
  const auto configuration = b.gameConfiguration->Value();
  // Index 0 becomes an empty optional, meaning that no level was completed, and 2 becomes the
  // configured level 2. A value is pushed in both cases, since the stream waits until it has one.
  b.lastCompleted->Push(c.lastCompletedIndex ? Common::Optionals::Of(configuration->GetLevelConfiguration(c.lastCompletedIndex))
                                             : Common::Optionals::Empty<Level>());
  // Done after the lookup above and before the loading signal, so the streams find no levels at
  // the moment they have to decide.
  if (c.levelsMissing) b.gameConfiguration->Set(nullptr);

  b.loadingCompleted->Push(Unit{});

  // An expected home request is a list with one false in it. Comparing whole lists rejects a
  // second request as well as a missing one.
  EXPECT_EQ(home.TakeWishes(), c.goesHome ? std::vector<bool>{false} : std::vector<bool>{});
  // Without an expected level both the level stream and the in-game stream must stay silent. A
  // menu request with no level behind it would open an empty game screen.
  if (std::string(c.level).empty()) {
    EXPECT_TRUE(level.values.empty());
    EXPECT_TRUE(inGame.values.empty());
  } else {
    // Element 0 is read on the next line, so the test must stop here if no level arrived.
    ASSERT_EQ(level.values.size(), 1u);
    EXPECT_EQ(level.values[0]->Id(), c.level);
    // The way in reads the loading-to-home switch, which is off here.
    EXPECT_EQ(inGame.TakeWishes(), std::vector<bool>{false});
  }
}

// On a first launch with the switch on and no tutorial due, the last completed level picks the
// next: none gives L1, 2 gives L3, and 3, the last configured one, gives the virtual L2_v. The
// other rows each break one condition. Most of those go home, but the uncounted launch goes
// nowhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLaunch,
    ::testing::Values(LaunchCase{"FirstEverPlaysTheFirstLevel", true, 1, false, 0, false, "L1"},
                      LaunchCase{"FirstWithASavedLevelPlaysTheNextOne", true, 1, false, 2, false, "L3"},
                      LaunchCase{"FirstPastTheLastLevelPlaysAVirtualOne", true, 1, false, 3, false, "L2_v"},
                      LaunchCase{"LanguageTutorialDueGoesHome", true, 1, true, 0, true, ""},
                      LaunchCase{"SwitchOffGoesHome", false, 1, false, 0, true, ""},
                      LaunchCase{"SecondLaunchGoesHome", true, 2, false, 0, true, ""},
                      LaunchCase{"UncountedLaunchDoesNeither", true, 0, false, 0, false, ""},
                      LaunchCase{"FirstWithoutLevelsGoesHome", true, 1, false, 0, true, "", true},
                      LaunchCase{"LaterWithoutLevelsGoesHome", true, 2, false, 0, true, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Here nothing at all is pushed for the last completed level, unlike the empty optional of the
// table above. Unknown must hold the decision back, or a returning player could be sent into level
// 1.
TEST(FirstLaunch, WaitsForTheLastCompletedLevelToBeKnown) {
  NavigationBed b;
  b.Load();
  Recorder<Level> level(*b.Resolve<tr::IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<testkit::L>>());
  b.loadingCompleted->Push(Unit{});
  EXPECT_TRUE(level.values.empty());
}

// ---- into a level

class InGameRequest : public ::testing::TestWithParam<SourceCase> {};

// Uses the same helper as the home screen, so a case again passes only with a single request and
// the one named switch.
TEST_P(InGameRequest, ComesFromItsSourceWithItsSwitch) { ExpectSource<tr::IWantToDisplayInGameMenuStream>(GetParam()); }

// A daily level whose last argument marks it as requiring an advert. The plain Daily() has no such
// mark, and that is the difference the test further down relies on.
Level RequiringAnAdvert() {
  return MakeLevel(20260101, "D1", Common::LevelConfig::LevelType::DailyPuzzle, engine::core::DateTime(2026, 1, 1),
                   true);
}

// Several ways in share a switch. Play on the home screen, play from the leaderboard and a picked
// level ask the splash-to-ingame one, while resuming, the back key on the pause menu and coming
// back from options ask the pause-to-ingame one. Returning from the shop asks none.
INSTANTIATE_TEST_SUITE_P(
    Sources, InGameRequest,
    ::testing::Values(
        SourceCase{"HomeScreenPlay", [](NavigationBed& b) { b.playFromSplash->Push({}); },
                   "ad_interstitial_splash_to_ingame_enabled"},
        SourceCase{"PlayFromTheLeaderboard", [](NavigationBed& b) { b.playFromLeaderboard->Push(Classic()); },
                   "ad_interstitial_splash_to_ingame_enabled"},
        SourceCase{"BackFromOptionsToTheLevel",
                   [](NavigationBed& b) { b.backFromOptions->Push({MenuType::InGameMenu}); },
                   "ad_interstitial_pause_to_ingame_resume_enabled"},
        SourceCase{"BackFromOptionsToHome", [](NavigationBed& b) { b.backFromOptions->Push({MenuType::SplashMenu}); },
                   "", false},
        SourceCase{"ResumeFromThePauseMenu",
                   [](NavigationBed& b) {
                     // The resume signal carries the level and an optional save. An empty save is
                     // enough here, because a request is expected without one.
                     b.menu->Set(MenuType::InGameMenu, MenuType::PauseMenu);
                     b.resume->Push({Classic(), Common::Optionals::Empty<std::shared_ptr<User::ILevelSaveData<float>>>()});
                   },
                   "ad_interstitial_pause_to_ingame_resume_enabled"},
        SourceCase{"BackKeyOnThePauseMenuOverTheLevel",
                   [](NavigationBed& b) {
                     // The level has to be the previous menu for the back key to mean resume. The
                     // case two below has home there instead and expects nothing.
                     b.menu->Set(MenuType::InGameMenu, MenuType::PauseMenu);
                     b.backKey->Push(Unit{});
                   },
                   "ad_interstitial_pause_to_ingame_resume_enabled"},
        SourceCase{"BackKeyOnThePauseMenuWithAPopupClosing",
                   [](NavigationBed& b) {
                     // A popup that is merely closing still blocks the key, so the filter has to
                     // look for no popup at all and not just for an open one.
                     b.menu->Set(MenuType::InGameMenu, MenuType::PauseMenu);
                     b.popups->Set(PopupType::ApplicationQuit, PTS::Closing);
                     b.backKey->Push(Unit{});
                   },
                   "", false},
        SourceCase{"BackKeyOnAPauseMenuOpenedFromElsewhere",
                   [](NavigationBed& b) {
                     // PauseMenu is current, but there is no level behind it to return to, so the
                     // back key must not open the in-game menu.
                     b.menu->Set(MenuType::SplashMenu, MenuType::PauseMenu);
                     b.backKey->Push(Unit{});
                   },
                   "", false},
        SourceCase{"SelectedLevel",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({Some(Daily()), DailyReason::PlayDaily}); },
                   "ad_interstitial_splash_to_ingame_enabled"},
        SourceCase{"BackFromShopToTheLevel", [](NavigationBed& b) { b.backFromShop->Push({MenuType::InGameMenu}); },
                   ""},
        SourceCase{"NextLevel",
                   [](NavigationBed& b) { b.endGameClosing->Push({Classic(), MenuType::InGameMenu, Some(Classic(2))}); },
                   "ad_interstitial_endgame_to_ingame_next_enabled"},
        SourceCase{"AnyIntentWhileTheLevelIsTheCurrentMenu",
                   [](NavigationBed& b) {
                     // The level is already the current menu, though still opening. Two different
                     // intents are pushed, so the filter has to sit behind the point where the
                     // sources meet; one placed on a single source would let the other through.
                     b.menu->Set(MenuType::SplashMenu, MenuType::InGameMenu,
                                 tr::TransitionState::Closing | tr::TransitionState::Opening);
                     b.playFromSplash->Push({});
                     b.endGameClosing->Push({Classic(), MenuType::InGameMenu, Some(Classic(2))});
                   },
                   // Both still ask their switch; the merged filter drops the requests.
                   "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InGameRequest, ALevelThatRequiresAnAdvertNeverWishesForOne) {
  NavigationBed b;
  // With the pacing allowing and the switches on, a plain daily level would wish for an
  // interstitial, as the SelectedLevel case above shows. The false below can therefore come only
  // from the level's own mark.
  b.pacing->pacingAllows = true;
  b.Load();
  Requests requests(*b.Resolve<tr::IWantToDisplayInGameMenuStream>());
  b.dailyPopupClosing->Push({Some(RequiringAnAdvert()), DailyReason::PlayDaily});
  EXPECT_EQ(requests.TakeWishes(), std::vector<bool>{false});
}

// Neither a switch nor the pacing may cancel the move itself; they decide the wish alone. Dropping
// the request instead would leave the player stuck on the old menu.
TEST(InGameRequest, ASwitchOffOrRefusingPacingStillRequestsWithoutAnInterstitial) {
  NavigationBed b;
  // Set before loading, so the stream sees the switch off from its first request on.
  b.switches->values["ad_interstitial_splash_to_ingame_enabled"] = false;
  b.Load();
  Requests requests(*b.Resolve<tr::IWantToDisplayInGameMenuStream>());
  b.playFromSplash->Push({});  // switch off
  b.endGameClosing->Push({Classic(), MenuType::InGameMenu, Some(Classic(2))});  // switch on, pacing refuses
  // From here on the pacing allows. The push that follows repeats the one before it exactly, so
  // its different result comes from the pacing.
  b.pacing->pacingAllows = true;
  b.endGameClosing->Push({Classic(), MenuType::InGameMenu, Some(Classic(2))});
  // One entry per push, in order: false for the switch that is off, false for the refusing pacing,
  // true once both agree.
  EXPECT_EQ(requests.TakeWishes(), (std::vector<bool>{false, false, true}));
}

// ---- the end of a level

class EndOfLevelRequest : public ::testing::TestWithParam<SourceCase> {};

// The level's type picks the switch here: a classic level and a daily one arrive through the same
// trigger but ask different keys.
TEST_P(EndOfLevelRequest, ComesFromItsSourceWithItsSwitch) {
  ExpectSource<tr::IWantToDisplayEndGameMenuStream>(GetParam());
}

// The two leaderboard cases mirror those of the home screen. One signal serves both streams, and
// its destination has to wake exactly one of them.
INSTANTIATE_TEST_SUITE_P(
    Sources, EndOfLevelRequest,
    ::testing::Values(SourceCase{"ClassicLevelEnded", [](NavigationBed& b) { b.endGameTrigger->Push(Classic()); },
                                 "ad_interstitial_ingame_to_endgame_next_enabled"},
                      SourceCase{"DailyLevelEnded", [](NavigationBed& b) { b.endGameTrigger->Push(Daily()); },
                                 "ad_interstitial_ingame_daily_puzzle_to_endgame_enabled"},
                      SourceCase{"LeaderboardTowardsTheEndOfLevel",
                                 [](NavigationBed& b) { b.leaderboardLeft->Push({MenuType::EndGameMenu}); }, ""},
                      SourceCase{"LeaderboardTowardsHome",
                                 [](NavigationBed& b) { b.leaderboardLeft->Push({MenuType::SplashMenu}); }, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the level to play next

TEST(NextLevel, ComesFromTheEndOfLevelAndTheQuizClosingTowardsTheLevel) {
  NavigationBed b;
  b.Load();
  Recorder<Level> next(*b.Resolve<tr::IWantToPlayNextLevelStream<testkit::L>>());
  // This push and the two after it each miss one condition: a level but the quiz as destination,
  // the level menu's destination without a level, and a level but home as destination. A stream
  // that checked only one half would emit on one of them.
  b.endGameClosing->Push({Classic(1), MenuType::QuizMenu, Some(Classic(2))});
  b.quizClosing->Push({MenuType::InGameMenu, {}});
  b.quizClosing->Push({MenuType::SplashMenu, Some(Classic(4))});
  EXPECT_TRUE(next.values.empty());

  // Now destination and level are both present, once from the end of a level and once from the
  // quiz. They must come out in the order pushed, L2 and then L3.
  b.endGameClosing->Push({Classic(1), MenuType::InGameMenu, Some(Classic(2))});
  b.quizClosing->Push({MenuType::InGameMenu, Some(Classic(3))});
  ASSERT_EQ(next.values.size(), 2u);
  EXPECT_EQ(next.values[0]->Id(), "L2");
  EXPECT_EQ(next.values[1]->Id(), "L3");
}

TEST(NextLevel, AnEndOfLevelCloseWithoutALevelIsLoggedAndLoadsNothing) {
  NavigationBed b;
  b.Load();
  auto& log = b.bed.Log();
  Recorder<Level> next(*b.Resolve<tr::IWantToPlayNextLevelStream<testkit::L>>());
  Requests inGame(*b.Resolve<tr::IWantToDisplayInGameMenuStream>());
  // The destination is the level, but no next level is given. The stream has to report that as an
  // error, and the in-game menu must stay closed too, since it would have nothing to show.
  b.endGameClosing->Push({Classic(3), MenuType::InGameMenu, Common::Optionals::Empty<Level>()});
  EXPECT_TRUE(next.values.empty());
  EXPECT_TRUE(inGame.values.empty());
  EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 1u);

  // A valid close after the failed one must still come through. An error that ended the
  // subscription would pass the checks above and fail here.
  b.endGameClosing->Push({Classic(1), MenuType::InGameMenu, Some(Classic(2))});
  ASSERT_EQ(next.values.size(), 1u);
  EXPECT_EQ(next.values[0]->Id(), "L2");
}

// ---- the selected level

TEST(SelectedLevel, IsThePopupsPickWhenItClosesToPlay) {
  NavigationBed b;
  b.Load();
  Recorder<Level> selected(*b.Resolve<tr::IWantToPlaySelectedLevelStream<testkit::L>>());
  // A level is present in each of these closes, so the closing reason is the one thing that can
  // hold it back. A pick must not start when the popup is closed for another purpose.
  for (DailyReason reason : {DailyReason::None, DailyReason::ClassicClose, DailyReason::Bankruptcy, DailyReason::Shop})
    b.dailyPopupClosing->Push({Some(Daily()), reason});
  EXPECT_TRUE(selected.values.empty());
  // Two reasons start a level, one for the daily puzzle and one for a classic level, and the pick
  // is passed on as it is.
  b.dailyPopupClosing->Push({Some(Daily()), DailyReason::PlayDaily});
  b.dailyPopupClosing->Push({Some(Classic(2)), DailyReason::PlayClassic});
  ASSERT_EQ(selected.values.size(), 2u);
  EXPECT_EQ(selected.values[0]->Id(), "D1");
  EXPECT_EQ(selected.values[1]->Id(), "L2");
}

// A level picked in the level menu is played when the click holder finds it
// playable; a locked one is only the popup router's business.
TEST(SelectedLevel, IsTheLevelMenusPlayableClick) {
  using Intent = Levels::ClickedLevelIntent;
  NavigationBed b;
  b.Load();
  Recorder<Level> selected(*b.Resolve<tr::IWantToPlaySelectedLevelStream<testkit::L>>());
  // Both locked intents carry a real level, so a stream that forwarded clicks without looking at
  // the intent would emit here.
  for (Intent locked : {Intent::DisplayRewardedAd, Intent::MustCompleteMoreLevels})
    b.levelClicks->clicked.SetValueAndForceNotify({Classic(4), locked});
  EXPECT_TRUE(selected.values.empty());
  // The same click is sent twice on purpose. A stream that skipped repeated values would leave the
  // second click without effect, for example after the player has left the level and picks it
  // again.
  b.levelClicks->clicked.SetValueAndForceNotify({Classic(3), Intent::LevelIsPlayable});
  b.levelClicks->clicked.SetValueAndForceNotify({Classic(3), Intent::LevelIsPlayable});
  ASSERT_EQ(selected.values.size(), 2u) << "the same level clicked again plays again";
  EXPECT_EQ(selected.values[0]->Id(), "L3");
}

TEST(SelectedLevel, APlayCloseWithoutALevelIsLoggedAndTheNextOneWorks) {
  NavigationBed b;
  b.Load();
  auto& log = b.bed.Log();
  Recorder<Level> selected(*b.Resolve<tr::IWantToPlaySelectedLevelStream<testkit::L>>());
  // Closing to play without a pick has no level to pass on. It must be logged once and leave the
  // stream working for the valid close that follows.
  b.dailyPopupClosing->Push({Common::Optionals::Empty<Level>(), DailyReason::PlayDaily});
  EXPECT_TRUE(selected.values.empty());
  EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 1u);
  b.dailyPopupClosing->Push({Some(Daily()), DailyReason::PlayDaily});
  EXPECT_EQ(selected.values.size(), 1u);
}

/// Daily levels on 2026-03-01 and 2026-03-02; the bed's clock is set to `today`.
void SetDailyCalendar(NavigationBed& b) {
  // The table has two days in a row and nothing before or after them. This gives the lookup a
  // configured day, a day past the end and a missing day before the end.
  Common::LevelConfig::DailyGameConfiguration<testkit::L>::LevelTable table;
  table.Add("D0301", MakeLevel(0, "D0301", Common::LevelConfig::LevelType::DailyPuzzle, engine::core::DateTime(2026, 3, 1)));
  table.Add("D0302", MakeLevel(0, "D0302", Common::LevelConfig::LevelType::DailyPuzzle, engine::core::DateTime(2026, 3, 2)));
  // Replaces the daily configuration after the container is loaded, so the button has to use the
  // configuration in force when it is pressed and not one kept from loading.
  b.dailyConfiguration->Set(std::make_shared<testkit::DailyConfiguration>("en_US", "1", std::move(table)));
}

// Takes a date in the bed's own time zone and sets the system clock to the matching UTC moment,
// because today's puzzle follows the local calendar day.
void SetToday(NavigationBed& b, int year, int month, int day) {
  // Noon keeps the local time well clear of midnight, where a small shift would already turn it
  // into another day.
  const engine::core::DateTime noon(year, month, day, 12, 0, 0);
  const int64_t localMs = engine::core::UnixMsFromTicks(noon.Ticks());
  // The value above is local time counted as if it were UTC, so the zone's offset still has to be
  // taken out. In a zone two hours ahead, noon local becomes 10:00 UTC.
  b.bed.SystemClock().SetUtcNowMs(engine::core::UtcMsFromLocalMs(b.bed.Clocks().TimeZone(), localMs));
}

struct TodayCase {
  const char* name;
  int month, day;
  // Expected id, or an empty string when the lookup fails. The test then wants one logged error
  // and no level.
  const char* level;  // "" when the date lookup raises
};
void PrintTo(const TodayCase& c, std::ostream* os) { *os << c.name; }

class DailyButton : public ::testing::TestWithParam<TodayCase> {};

TEST_P(DailyButton, PlaysTodaysDailyPuzzle) {
  const TodayCase& c = GetParam();
  NavigationBed b;
  b.Load();
  auto& log = b.bed.Log();
  SetDailyCalendar(b);
  // Both the calendar and the clock are in place before the button is pressed, since the press is
  // what triggers the lookup by date.
  SetToday(b, 2026, c.month, c.day);
  Recorder<Level> selected(*b.Resolve<tr::IWantToPlaySelectedLevelStream<testkit::L>>());

  b.dailyButton->Push({});

  // A failed lookup ends the test here, after checking that the error was logged once and that no
  // level slipped through beside it.
  if (std::string(c.level).empty()) {
    EXPECT_TRUE(selected.values.empty());
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 1u);
    return;
  }
  ASSERT_EQ(selected.values.size(), 1u);
  EXPECT_EQ(selected.values[0]->Id(), c.level);
  // The date must be today's even when the level is copied from an earlier day. On 4 March the id
  // is D0301, but the date has to read 4 March and not 1 March.
  EXPECT_EQ(selected.values[0]->Date(), engine::core::DateTime(2026, c.month, c.day));
  EXPECT_EQ(selected.values[0]->DailyIndex(), 0);
}

// The last configured day is 2 March. That day gives its own level, 4 March lies past it and gets
// a copy of D0301, and 27 February lies before it without an entry, which is an error and not a
// copy.
INSTANTIATE_TEST_SUITE_P(Days, DailyButton,
                         ::testing::Values(TodayCase{"AConfiguredDay", 3, 2, "D0302"},
                                           TodayCase{"PastTheLastDayCopiesAnEarlierOne", 3, 4, "D0301"},
                                           TodayCase{"AMissingDayBeforeTheLastRaisesAndIsLogged", 2, 27, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first press fails on 27 February and the second has to work on 1 March. The exception may
// therefore cost one press but not the subscription.
TEST(DailyButton, AFailedLookupLeavesTheStreamAlive) {
  NavigationBed b;
  b.Load();
  SetDailyCalendar(b);
  Recorder<Level> selected(*b.Resolve<tr::IWantToPlaySelectedLevelStream<testkit::L>>());
  SetToday(b, 2026, 2, 27);
  b.dailyButton->Push({});
  SetToday(b, 2026, 3, 1);
  b.dailyButton->Push({});
  ASSERT_EQ(selected.values.size(), 1u);
  EXPECT_EQ(selected.values[0]->Id(), "D0301");
}

// ---- the shop

using Bankruptcy = ::Currencies::Runtime::CurrencyBankruptcySignal<Currencies::CurrencyType>;

// These cases use the name, the action and the requested flag. The key stays empty, because the
// test below compares wishes and does not read it.
class ShopTrigger : public ::testing::TestWithParam<SourceCase> {};

/// With the store ready, each source either opens the shop without an interstitial or does nothing.
TEST_P(ShopTrigger, OpensTheShopFromItsSource) {
  const SourceCase& c = GetParam();
  NavigationBed b;
  // With the pacing allowing, the false wish expected below shows that opening the shop does not
  // bring an interstitial along.
  b.pacing->pacingAllows = true;
  b.Load();
  Requests shop(*b.Resolve<tr::IWantToDisplayShopMenuStream>());
  // The store has to report before the case acts. A request that comes before the first store
  // signal is dropped, and each case would then look like a source that does nothing.
  b.store->Push({true});
  c.act(b);
  EXPECT_EQ(shop.TakeWishes(), c.requested ? std::vector<bool>{false} : std::vector<bool>{});
}

// The refused coins open the shop from home, but not while the end-of-level menu is on either side
// of a transition. The daily popup opens it for one closing reason, and the end of a level for one
// destination.
INSTANTIATE_TEST_SUITE_P(
    Sources, ShopTrigger,
    ::testing::Values(
        SourceCase{"CoinsRefusedOnHome",
                   [](NavigationBed& b) { b.bankruptcies->Push(Bankruptcy{Currencies::CurrencyType::Coins}); }, ""},
        SourceCase{"CoinsRefusedWhileTheEndOfLevelOpens",
                   [](NavigationBed& b) {
                     // The end-of-level menu is the current one here, still opening, and the
                     // refusal must not open the shop over it.
                     b.menu->Set(MenuType::InGameMenu, MenuType::EndGameMenu,
                                 tr::TransitionState::Closing | tr::TransitionState::Opening);
                     b.bankruptcies->Push(Bankruptcy{Currencies::CurrencyType::Coins});
                   },
                   "", false},
        SourceCase{"CoinsRefusedWhileTheEndOfLevelCloses",
                   [](NavigationBed& b) {
                     // Now the end-of-level menu is the previous one, still closing. Checking the
                     // current menu alone would miss this case and open the shop during the
                     // transition.
                     b.menu->Set(MenuType::EndGameMenu, MenuType::InGameMenu,
                                 tr::TransitionState::Closing | tr::TransitionState::Opening);
                     b.bankruptcies->Push(Bankruptcy{Currencies::CurrencyType::Coins});
                   },
                   "", false},
        SourceCase{"AnotherCurrencyRefused",
                   [](NavigationBed& b) { b.bankruptcies->Push(Bankruptcy{Currencies::CurrencyType::BonusHint}); }, "",
                   false},
        SourceCase{"ShopIconWithNoPopup", [](NavigationBed& b) { b.shopIcon->Push({}); }, ""},
        SourceCase{"ShopIconWhileAPopupOpens",
                   [](NavigationBed& b) {
                     // The tap brings its own popup state, and the popup controller is left
                     // untouched. The stream has to judge the tap by the state sent with it.
                     InGame::ForegroundShopIconClickedInfo tap;
                     tap.PopupState.TransitionState = PTS::Opening;
                     b.shopIcon->Push(tap);
                   },
                   "", false},
        SourceCase{"DailyPopupClosedForTheShop",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({{}, DailyReason::Shop}); }, ""},
        SourceCase{"DailyPopupClosedToPlay",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({Some(Daily()), DailyReason::PlayDaily}); }, "",
                   false},
        SourceCase{"DailyPopupClosedWithItsCloseButton",
                   [](NavigationBed& b) { b.dailyPopupClosing->Push({{}, DailyReason::ClassicClose}); }, "", false},
        SourceCase{"PostShopDiscount", [](NavigationBed& b) { b.postShopDiscount->Push({}); }, ""},
        SourceCase{"EndOfLevelClosingTowardsTheShop",
                   [](NavigationBed& b) {
                     b.endGameClosing->Push({Classic(), MenuType::ShopMenu, Common::Optionals::Empty<Level>()});
                   },
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopTrigger, PairsEachRequestWithTheLatestStoreSignalAndDropsThoseBeforeAny) {
  NavigationBed b;
  b.Load();
  // Listening to the trigger as well as the shop request shows where a signal stops: an unready
  // store still gives a trigger, but no request.
  Recorder<ShopMenuTrigger> trigger(*b.Resolve<Common::IObservable<ShopMenuTrigger>>());
  Requests shop(*b.Resolve<tr::IWantToDisplayShopMenuStream>());

  // Three identical requests go in. The first finds no store signal and is lost for good, the
  // second is paired with the failed one, and the third with the successful one, so two triggers
  // and one shop request come out.
  b.postShopDiscount->Push({});  // before the store reported: dropped
  b.store->Push({false});
  b.postShopDiscount->Push({});  // store not ready: paired, no shop
  b.store->Push({true});
  b.postShopDiscount->Push({});

  ASSERT_EQ(trigger.values.size(), 2u);
  // Element 1 of each trigger is the store signal it was paired with. False and then true proves
  // that the latest signal is taken, and not the first one seen.
  EXPECT_FALSE(std::get<1>(trigger.values[0]).Success);
  EXPECT_TRUE(std::get<1>(trigger.values[1]).Success);
  EXPECT_EQ(shop.TakeWishes(), std::vector<bool>{false});
}

// ---- theme, quiz, daily puzzle, options, pause and level menus

class ThemeRequest : public ::testing::TestWithParam<SourceCase> {};
TEST_P(ThemeRequest, ComesFromItsSourceWithItsSwitch) { ExpectSource<tr::IWantToDisplayThemeMenuStream>(GetParam()); }
// Returning from the shop to the themes asks the same switch as the button on the home screen. The
// last case sends another destination through the same signal and must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Sources, ThemeRequest,
    ::testing::Values(SourceCase{"HomeThemeButton", [](NavigationBed& b) { b.themeButton->Push({}); },
                                 "ad_interstitial_splash_to_theme_enabled"},
                      SourceCase{"BackFromShopToThemes",
                                 [](NavigationBed& b) { b.backFromShop->Push({MenuType::ThemeMenu}); },
                                 "ad_interstitial_splash_to_theme_enabled"},
                      SourceCase{"BackFromShopElsewhere",
                                 [](NavigationBed& b) { b.backFromShop->Push({MenuType::QuizMenu}); }, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds a flow status from its state and the menu the quiz was started from. The origin is
// optional, and the cases below use the empty form as well.
Quiz::QuizFlowStatus Status(Quiz::QuizFlowState state, Common::Optional<MenuType> from) {
  Quiz::QuizFlowStatus status;
  status.Status = state;
  status.FromMenu = from;
  return status;
}

class QuizRequest : public ::testing::TestWithParam<SourceCase> {};
TEST_P(QuizRequest, ComesFromItsSourceWithItsSwitch) { ExpectSource<tr::IWantToDisplayQuizMenuStream>(GetParam()); }
// The origin picks the switch: home asks splash-to-quiz, while the end of a level and a missing
// origin both ask endgame-to-quiz. Returning from the shop to the quiz asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Sources, QuizRequest,
    ::testing::Values(
        SourceCase{"StartingFromHome",
                   [](NavigationBed& b) {
                     b.quizFlow->currentFlowStatus.SetValue(
                         Status(Quiz::QuizFlowState::Starting, Common::Optionals::Of(MenuType::SplashMenu)));
                   },
                   "ad_interstitial_splash_to_quiz_enabled"},
        SourceCase{"StartingFromTheEndOfLevel",
                   [](NavigationBed& b) {
                     b.quizFlow->currentFlowStatus.SetValue(
                         Status(Quiz::QuizFlowState::Starting, Common::Optionals::Of(MenuType::EndGameMenu)));
                   },
                   "ad_interstitial_endgame_to_quiz_enabled"},
        SourceCase{"StartingFromNowhere",
                   [](NavigationBed& b) {
                     // A start without an origin must still open the quiz. It falls back to the
                     // end-of-level switch, so a missing value neither raises nor drops the
                     // request.
                     b.quizFlow->currentFlowStatus.SetValue(
                         Status(Quiz::QuizFlowState::Starting, Common::Optionals::Empty<MenuType>()));
                   },
                   "ad_interstitial_endgame_to_quiz_enabled"},
        SourceCase{"RunningEndingOrStopped",
                   [](NavigationBed& b) {
                     // Home is given as the origin for each of these states, so the state alone
                     // has to hold the request back. Otherwise the quiz would be opened again as
                     // it runs or ends.
                     for (auto state : {Quiz::QuizFlowState::Running, Quiz::QuizFlowState::Ending,
                                        Quiz::QuizFlowState::NotRunning})
                       b.quizFlow->currentFlowStatus.SetValue(Status(state, Common::Optionals::Of(MenuType::SplashMenu)));
                   },
                   "", false},
        SourceCase{"BackFromShopToTheQuiz", [](NavigationBed& b) { b.backFromShop->Push({MenuType::QuizMenu}); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuizRequest, TheStatusHeldAtConnectionCounts) {
  NavigationBed b;
  b.pacing->pacingAllows = true;
  // Set before loading, so the status is already held when the stream connects. In the other quiz
  // cases it changes after the connection.
  b.quizFlow->currentFlowStatus.SetValue(
      Status(Quiz::QuizFlowState::Starting, Common::Optionals::Of(MenuType::SplashMenu)));
  b.Load();
  // The container connects the stream at start, before anyone listens, so
  // the held status is consumed then; a later subscriber sees nothing more.
  EXPECT_EQ(b.TakeAsked(), std::vector<std::string>{"ad_interstitial_splash_to_quiz_enabled"});
}

class SmallMenuRequest : public ::testing::TestWithParam<SourceCase> {};
// Four small streams share one table, and the start of the case's name picks the contract. A new
// case must begin with Daily, Options or Pause, since any other name is run against the level menu
// stream.
TEST_P(SmallMenuRequest, ComesFromItsSourceWithItsSwitch) {
  const std::string name = GetParam().name;
  if (name.starts_with("Daily")) return ExpectSource<tr::IWantToDisplayDailyPuzzleMenuStream>(GetParam());
  if (name.starts_with("Options")) return ExpectSource<tr::IWantToDisplayOptionMenuStream>(GetParam());
  if (name.starts_with("Pause")) return ExpectSource<tr::IWantToDisplayPauseMenuStream>(GetParam());
  ExpectSource<tr::IWantToDisplayLevelMenuStream>(GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Sources, SmallMenuRequest,
    ::testing::Values(
        SourceCase{"DailyPopupShown",
                   [](NavigationBed& b) { b.dailyPopupShow->Push({DailyPuzzle::DailyPuzzleOpenSource::BackFromGame, {}}); },
                   ""},
        SourceCase{"OptionsButton", [](NavigationBed& b) { b.optionsButton->Push({}); }, ""},
        SourceCase{"PauseOnTheShownLevel",
                   [](NavigationBed& b) {
                     // Pausing needs the level as the current menu with its transition finished
                     // and no popup in the way. The next two cases each break one of these
                     // conditions.
                     b.menu->Set(MenuType::SplashMenu, MenuType::InGameMenu);
                     b.pauseButton->Click();
                   },
                   "ad_interstitial_ingame_to_pause_next_enabled"},
        SourceCase{"PauseWhileTheLevelOpens",
                   [](NavigationBed& b) {
                     // The level is current but still opening, so the click has to be ignored, or
                     // the pause menu would start a second transition inside the first.
                     b.menu->Set(MenuType::SplashMenu, MenuType::InGameMenu,
                                 tr::TransitionState::Closing | tr::TransitionState::Opening);
                     b.pauseButton->Click();
                   },
                   "", false},
        SourceCase{"PauseWithAPopupOpen",
                   [](NavigationBed& b) {
                     b.menu->Set(MenuType::SplashMenu, MenuType::InGameMenu);
                     // With the quit popup open over the level, the pause button underneath must
                     // not answer.
                     b.popups->Set(PopupType::ApplicationQuit, PTS::Opened);
                     b.pauseButton->Click();
                   },
                   "", false},
        SourceCase{"LevelMenuButton", [](NavigationBed& b) { b.levelMenuButton->Click(); },
                   "ad_interstitial_splash_to_level_enabled"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- quitting, and the silent streams

TEST(QuitSignal, OnlyWhenTheQuitPopupHasFullyClosedAfterAccept) {
  NavigationBed b;
  b.Load();
  Recorder<tr::WantToQuitApplicationSignal> quit(*b.Resolve<Common::IObservable<tr::WantToQuitApplicationSignal>>());
  // The right popup is fully closed each time, but with a reason other than Accept, so none of
  // these may quit the game.
  for (Reason reason : {Reason::Decline, Reason::Close, Reason::Back})
    b.popups->Set(PopupType::ApplicationQuit, PTS::Closed, reason);
  // Accepted but still closing, so it is too early. Quitting here would cut the popup's closing
  // short.
  b.popups->Set(PopupType::ApplicationQuit, PTS::Closing, Reason::Accept);
  // Closed and accepted, but another popup. Together with the lines above, this shows that kind,
  // state and reason must all match.
  b.popups->Set(PopupType::ShopUnavailable, PTS::Closed, Reason::Accept);
  EXPECT_TRUE(quit.values.empty());
  // All three conditions hold at last, and exactly one signal is expected for it.
  b.popups->Set(PopupType::ApplicationQuit, PTS::Closed, Reason::Accept);
  EXPECT_EQ(quit.values.size(), 1u);
}

TEST(SilentStreams, NeverEmitAndOnlyTheLastCompletedRetryCompletes) {
  NavigationBed b;
  b.Load();
  Requests advertisement(*b.Resolve<tr::IWantToDisplayAdvertisementMenuStream>());
  Requests achievements(*b.Resolve<tr::IWantToDisplayAchievementsMenuStream>());
  Recorder<Level> retryCurrent(*b.Resolve<tr::IWantToRetryCurrentLevelStream<testkit::L>>());
  Recorder<Level> retryLast(*b.Resolve<tr::IWantToRetryLastCompletedLevelStream<testkit::L>>());
  // A few frames pass before the checks, so a stream that emitted or completed on a later frame
  // would be caught too.
  b.bed.RunFrames(3);
  // Silent and still open: a completed source could end whatever is merged with it, so staying
  // uncompleted is checked apart from having no values.
  for (auto* r : {&advertisement, &achievements}) {
    EXPECT_TRUE(r->values.empty());
    EXPECT_FALSE(r->completed);
  }
  EXPECT_TRUE(retryCurrent.values.empty());
  // The two retry streams differ in this: retrying the current level stays open, while retrying
  // the last completed one has finished.
  EXPECT_FALSE(retryCurrent.completed);
  EXPECT_TRUE(retryLast.values.empty());
  // Completed at container start; the shared subject tells a late subscriber at once.
  EXPECT_TRUE(retryLast.completed);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Transitions
