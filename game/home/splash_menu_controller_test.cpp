/*
 * Drives the home menu controller through a test bed of fake services, buttons, popups and a
 * manual clock, and checks what it emits. A typical test sets the fakes' state, opens the home
 * menu, presses something, runs frames or seconds, and then compares the gathered signals with an
 * exact list. TakeSignals empties what it returns, so a later call shows just what came after it.
 * State that the opening itself reads must be set before OpenHome, because the life starts its
 * refreshes and first action there. Presses after that point show whether the race is listening.
 */
#include "game/home/splash_menu_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/home/splash_menu_test_kit.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {
namespace {

using testkit::HomeBed;
using testkit::MenuType;
using testkit::PopupType;
using testkit::TransitionState;
using Strings = std::vector<std::string>;

// Three openings on one controller: the first before loading has completed, the second cancelled
// by leaving, the third played through. The refresh counters show how many lives started, and the
// Play press shows which of them still listens.
TEST(SplashMenuControllerTest, EachOpeningRunsOneLifeAndLeavingCancelsIt) {
  HomeBed home;
  auto daily = home.Get<testkit::DailyButtonFake>();
  auto leaderboard = home.Get<testkit::LeaderboardButtonFake>();
  auto result = home.Get<testkit::LeaderboardResultTutorialFake>();
  auto profile = home.Get<testkit::ProfileButtonFake>();
  auto wheel = home.Get<SplashMenuDailyRewardButtonServiceStandIn>();
  auto stopAds = home.Get<testkit::StopAdsButtonFake>();
  auto bundle = home.Get<testkit::BundleOfferButtonFake>();

  // Nothing reacts before loading has completed.
  home.OpenHome(MenuType::LoadingMenu, /*completeLoading=*/false);
  EXPECT_EQ(daily->refreshes, 0);
  home.LeaveHome(MenuType::InGameMenu);

  // This opening completes loading. The counts of 1 that follow also show that the earlier
  // opening, left before loading completed, is not made up for later.
  home.OpenHome(MenuType::InGameMenu);
  for (int count : {daily->refreshes, leaderboard->refreshes, result->updates, profile->refreshes, wheel->refreshes,
                    stopAds->refreshes, bundle->refreshes}) {
    EXPECT_EQ(count, 1);
  }
  home.LeaveHome(MenuType::ShopMenu);
  // The cancelled life listens to nothing.
  home.Click("SplashMenu/PlayButton");
  // The frames give a wrongly surviving race time to answer; reading the signals straight after
  // the click could miss a late one.
  home.bed.RunFrames(2);
  EXPECT_EQ(home.TakeSignals(), Strings{});

  home.OpenHome(MenuType::ShopMenu);
  // The counters run on across openings, so 2 means one refresh from the previous life and one
  // from this life.
  EXPECT_EQ(daily->refreshes, 2);
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(2);
  EXPECT_EQ(home.TakeSignals(), Strings{"PlayClassic"});
}

TEST(SplashMenuControllerTest, PlayEmitsOnceThenNothingElseIsListenedTo) {
  HomeBed home;
  home.OpenHome();
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(1);
  EXPECT_EQ(home.controller->CurrentLevelType(), LevelType::Classic);
  EXPECT_EQ(home.TakeSignals(), Strings{"PlayClassic"});
  // The life is closing: no button, not even Play again, and no back key is heard.
  home.Click("SplashMenu/PlayButton");
  home.Click("SplashMenu/BurgerMenuButton");
  home.backKey->presses.OnNext({});
  // A whole second, not just a frame or two, so that the closing part of the life with its mascot
  // fade has time to run and a press kept for later would show up here.
  home.bed.Advance(1.0);
  EXPECT_EQ(home.TakeSignals(), Strings{});
  EXPECT_EQ(home.burger->openings, 0);
}

TEST(SplashMenuControllerTest, BackKeyAsksForTheQuitPopupAndTheRaceStartsAgainWhenThePlayerStays) {
  HomeBed home;
  home.OpenHome();
  home.backKey->presses.OnNext({});
  // The signal is expected in the same call as the key press; no frame is run in between.
  EXPECT_EQ(home.TakeSignals(), Strings{"QuitPopup"});
  // Stands for the popup router's answer. Without a shown popup the wait would end after a short
  // time with the queue Closed, and the second back press below would be heard by the home menu.
  home.ShowNextDispatch(PopupType::ApplicationQuit);
  home.bed.RunFrames(3);
  home.backKey->presses.OnNext({});  // heard by the popup, not by the home menu
  EXPECT_EQ(home.TakeSignals(), Strings{});
  home.popups->Close();
  // The popup wait needs the queue to be Closed and still Closed one frame later, so the race is
  // not listening again directly after Close.
  home.bed.RunFrames(2);
  home.backKey->presses.OnNext({});
  EXPECT_EQ(home.TakeSignals(), Strings{"QuitPopup"});
}

/// Each of the eleven waits of the race, and what winning it leads to.
TEST(SplashMenuControllerTest, EveryWaitOfTheRaceLeadsToItsAction) {
  // One row of the table. Signals must match exactly, so an additional intent fails the row as
  // well as a missing one; check covers results that do not travel as signals, such as a service
  // call or the level type.
  struct Case {
    const char* name;
    std::function<void(HomeBed&)> before;  // before the home menu opens
    std::function<void(HomeBed&)> act;
    Strings signals;
    std::function<bool(HomeBed&)> check;
  };
  // Used as before when the default fakes will do, and as act for the result tip, which must win
  // the race with no press at all.
  const auto none = [](HomeBed&) {};
  const auto yes = [](HomeBed&) { return true; };
  // The ids do not match the rows by name: SplashMenu/ProfileButton leads to the lexical IQ popup,
  // while the profile menu belongs to SplashMenu/ProfilePictureButton. Bundle offer and ad removal
  // emit nothing, so their rows count calls on the service. In the available prize wheel row, 2
  // refreshes are one from the opening and one more after the press.
  const Case cases[] = {
      {"back key", none, [](HomeBed& h) { h.backKey->presses.OnNext({}); }, {"QuitPopup"}, yes},
      {"play", none, [](HomeBed& h) { h.Click("SplashMenu/PlayButton"); }, {"PlayClassic"}, yes},
      {"daily puzzle, locked", none, [](HomeBed& h) { h.Click("SplashMenu/DailyPuzzleButton"); },
       {"DailyPuzzlePresentation"}, [](HomeBed& h) { return h.controller->CurrentLevelType() == LevelType::Classic; }},
      {"daily puzzle, today not started",
       [](HomeBed& h) {
         // The daily button has three outcomes. Locked gives the presentation popup; unlocked and
         // new starts the puzzle and switches the level type to DailyPuzzle; unlocked but not new,
         // as in the next row, gives the list menu.
         h.Get<testkit::DailyButtonFake>()->unlocked = true;
         h.Get<testkit::DailyButtonFake>()->isNew = true;
       },
       [](HomeBed& h) { h.Click("SplashMenu/DailyPuzzleButton"); }, {"PlayDailyPuzzle"},
       [](HomeBed& h) { return h.controller->CurrentLevelType() == LevelType::DailyPuzzle; }},
      {"daily puzzle, today started", [](HomeBed& h) { h.Get<testkit::DailyButtonFake>()->unlocked = true; },
       [](HomeBed& h) { h.Click("SplashMenu/DailyPuzzleButton"); }, {"DailyPuzzleList"}, yes},
      {"burger menu, closed", none, [](HomeBed& h) { h.Click("SplashMenu/BurgerMenuButton"); }, {},
       [](HomeBed& h) { return h.burger->openings == 1; }},
      {"lexical IQ", none, [](HomeBed& h) { h.Click("SplashMenu/ProfileButton"); }, {"LexicalIQPopup"}, yes},
      {"bundle offer", none, [](HomeBed& h) { h.Get<testkit::BundleOfferButtonFake>()->button.Click(); }, {},
       [](HomeBed& h) { return h.Get<testkit::BundleOfferButtonFake>()->openings == 1; }},
      {"ad removal", none, [](HomeBed& h) { h.Get<testkit::StopAdsButtonFake>()->button.Click(); }, {},
       [](HomeBed& h) { return h.Get<testkit::StopAdsButtonFake>()->purchases == 1; }},
      {"prize wheel, not available", none,
       [](HomeBed& h) { h.Get<SplashMenuDailyRewardButtonServiceStandIn>()->button.Click(); }, {"DailyRewardPresentation"},
       yes},
      {"prize wheel, available", [](HomeBed& h) { h.Get<SplashMenuDailyRewardButtonServiceStandIn>()->eligible = true; },
       [](HomeBed& h) { h.Get<SplashMenuDailyRewardButtonServiceStandIn>()->button.Click(); }, {"DailyRewardPopup"},
       [](HomeBed& h) { return h.Get<SplashMenuDailyRewardButtonServiceStandIn>()->refreshes == 2; }},
      {"profile", none, [](HomeBed& h) { HomeBed::ClickButton(*h.container->Resolve<SplashScreenProfileButtonExposer>("SplashMenu/ProfilePictureButton")->button); },
       {"ProfileMenu"}, yes},
      {"profile, locked", [](HomeBed& h) { h.Get<testkit::ProfileTutorialFake>()->presentationDue = true; },
       [](HomeBed& h) { HomeBed::ClickButton(*h.container->Resolve<SplashScreenProfileButtonExposer>("SplashMenu/ProfilePictureButton")->button); },
       {"ProfilePresentation"}, yes},
      {"leaderboard", none,
       [](HomeBed& h) { HomeBed::ClickButton(*h.container->Resolve<SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage")->Button); },
       {"LeaderboardMenu"}, yes},
      {"leaderboard, not eligible",
       [](HomeBed& h) { h.Get<testkit::LeaderboardPresentationFake>()->presentationDue = true; },
       [](HomeBed& h) { HomeBed::ClickButton(*h.container->Resolve<SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage")->Button); },
       {"LeaderboardPresentation"}, yes},
      {"result tip due: wins without a press",
       [](HomeBed& h) { h.Get<testkit::LeaderboardResultTutorialFake>()->tutorialDue = true; }, none,
       {"LeaderboardMenu"}, [](HomeBed& h) { return h.Get<testkit::LeaderboardResultTutorialFake>()->tutorials == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomeBed home;
    c.before(home);
    // The order matters: before has to prepare the fakes ahead of the opening, since the opening
    // reads them, and act needs a race that is already waiting.
    home.OpenHome();
    c.act(home);
    home.bed.RunFrames(3);
    EXPECT_EQ(home.TakeSignals(), c.signals);
    EXPECT_TRUE(c.check(home));
  }
}

// Compare with the result tip row of the race table: there a tip that succeeds leads to
// LeaderboardMenu and closes the life, here a failing one emits nothing and the same life goes
// back to the race.
TEST(SplashMenuControllerTest, LosersOfTheRaceAreDroppedAndAFailedResultTipWaitsAgain) {
  HomeBed home;
  auto result = home.Get<testkit::LeaderboardResultTutorialFake>();
  result->tutorialDue = true;
  result->tutorialFails = true;
  home.OpenHome();
  home.bed.RunFrames(3);
  // The tip did run; the empty signal list alone could also mean that it had never started.
  EXPECT_EQ(result->tutorials, 1);
  EXPECT_EQ(home.TakeSignals(), Strings{});
  // The race runs again with fresh waits; the tip is no longer due.
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(2);
  EXPECT_EQ(home.TakeSignals(), Strings{"PlayClassic"});
  EXPECT_EQ(result->tutorials, 1);
}

TEST(SplashMenuControllerTest, FirstActionTable) {
  using Choice = InGame::BurgerMenuActionType;
  // One row: the signals and counts expected before a press, then whether the race is reached.
  // raceRuns is false where the first action already chose the next menu, because the life then
  // closes without racing.
  struct Case {
    const char* name;
    std::function<void(HomeBed&)> setUp;
    Strings withoutPress;  // emitted before any press
    int tutorialsShown, burgerOpenings;
    bool raceRuns;  // Play is heard afterwards
  };
  // Makes the tutorial due. The first flag is the one that the already played row turns to true,
  // and with it nothing is shown. A choice of true stands for the options button, which opens the
  // burger menu; false just ends the tutorial.
  const auto languageDue = [](HomeBed& h, bool choice) {
    h.languageTutorial->state.SetValue({false, true, true});
    h.languageTutorial->choice = choice;
  };
  // The rows capture languageDue by reference, so it has to be declared before this array and
  // outlive it.
  const Case cases[] = {
      {"nothing due", [](HomeBed&) {}, {}, 0, 0, true},
      {"language tutorial, got it", [&](HomeBed& h) { languageDue(h, false); }, {}, 1, 0, true},
      {"language tutorial, options button, burger closed", [&](HomeBed& h) { languageDue(h, true); }, {}, 1, 1, true},
      {"language tutorial, options button, burger Options",
       [&](HomeBed& h) {
         // Two choices in a row: the tutorial opens the burger menu, and Options there names the
         // next menu. The life therefore emits OptionsMenu and Play is not heard, unlike in the
         // previous row, where the burger menu merely closes.
         languageDue(h, true);
         h.burger->choice = Choice::Options;
       },
       {"OptionsMenu"}, 1, 1, false},
      {"language tutorial already played", [](HomeBed& h) { h.languageTutorial->state.SetValue({true, true, true}); }, {}, 0,
       0, true},
      {"daily reward tip then profile tip",
       [](HomeBed& h) {
         // With both tips due they run in one life and in this order. The reward tip emits its
         // popup and lets the first action go on; the profile tip then picks the profile menu, so
         // the race is skipped.
         h.Get<SplashMenuDailyRewardButtonServiceStandIn>()->tutorialDue = true;
         h.Get<testkit::ProfileTutorialFake>()->tutorialDue = true;
       },
       {"DailyRewardPopup", "ProfileMenu"}, 0, 0, false},
      {"automatic daily reward popup",
       [](HomeBed& h) {
         h.dailyReward->Configure(true, true);
         // The next row leaves out just this flag and expects no popup, so an available reward is
         // not enough on its own.
         h.dailyReward->freeSpinAvailable = true;
         h.dailyReward->available.SetValue(true);
       },
       {"DailyRewardPopup"}, 0, 0, true},
      {"automatic popup without a free spin",
       [](HomeBed& h) {
         h.dailyReward->Configure(true, true);
         h.dailyReward->available.SetValue(true);
       },
       {}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomeBed home;
    c.setUp(home);
    home.OpenHome();
    home.bed.RunFrames(3);
    // Reading here also empties the list, so the comparison after the Play press sees nothing but
    // the answer to that press.
    EXPECT_EQ(home.TakeSignals(), c.withoutPress);
    EXPECT_EQ(home.languageTutorial->shown, c.tutorialsShown);
    EXPECT_EQ(home.burger->openings, c.burgerOpenings);
    home.Click("SplashMenu/PlayButton");
    home.bed.RunFrames(2);
    EXPECT_EQ(home.TakeSignals(), c.raceRuns ? Strings{"PlayClassic"} : Strings{});
  }
}

// Both openings use the same controller, and the test does not mark the tutorial as played in
// between. A shown count of 2 would mean that the second life offered it again.
TEST(SplashMenuControllerTest, LanguageTutorialRunsOncePerRunNotOnEveryOpening) {
  HomeBed home;
  home.languageTutorial->state.SetValue({false, true, true});
  home.OpenHome();
  home.LeaveHome(MenuType::ShopMenu);
  home.OpenHome(MenuType::ShopMenu);
  EXPECT_EQ(home.languageTutorial->shown, 1);
}

TEST(SplashMenuControllerTest, WaitForPopupsEndsOnlyAfterAChainedPopupClosedAndOneMoreFrame) {
  HomeBed home;
  home.OpenHome();
  home.Click("SplashMenu/ProfileButton");
  EXPECT_EQ(home.TakeSignals(), Strings{"LexicalIQPopup"});
  // The router shows the popup at the next dispatch after the signal.
  home.ShowNextDispatch(PopupType::LexicalIQProfile);
  home.bed.RunFrames(3);
  // It closes, and a second popup it chains to is asked for at the next dispatch.
  home.popups->Close();
  // Close leaves the queue Closed for a moment before this popup arrives. A wait that ended at the
  // first Closed would have the race running under the second popup, and the Play press below
  // would be answered.
  home.ShowNextDispatch(PopupType::DailyReward);
  home.bed.RunFrames(3);
  home.Click("SplashMenu/PlayButton");
  EXPECT_EQ(home.TakeSignals(), Strings{});
  // Closed with a popup waiting in the queue keeps the wait going too.
  home.popups->waiting.push_back(PopupType::Achievements);
  home.popups->Close();
  home.bed.RunFrames(2);
  home.Click("SplashMenu/PlayButton");
  EXPECT_EQ(home.TakeSignals(), Strings{});
  home.popups->waiting.clear();
  // The test plays the queue by hand: it takes the entry out of the waiting list and shows that
  // popup, so the wait goes on for a third popup.
  home.popups->Show(PopupType::Achievements);
  home.bed.RunFrames(1);
  // The last one closes: nothing is heard until a frame has passed with the queue Closed.
  home.popups->Close();
  home.Click("SplashMenu/PlayButton");
  EXPECT_EQ(home.TakeSignals(), Strings{});
  home.bed.RunFrames(2);
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(1);
  // Exactly one PlayClassic after four presses: the three made during the wait were dropped, not
  // stored and answered later.
  EXPECT_EQ(home.TakeSignals(), Strings{"PlayClassic"});
}

// A request for a popup that does not lead to one must not leave the menu deaf. The queue is
// Closed from the start, so the wait ends once a frame confirms it, and the second press is heard.
TEST(SplashMenuControllerTest, APopupNeverShownStillEndsTheWait) {
  HomeBed home;
  home.OpenHome();
  home.Click("SplashMenu/ProfileButton");  // the router drops it
  home.bed.RunFrames(3);
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(1);
  EXPECT_EQ(home.TakeSignals(), (Strings{"LexicalIQPopup", "PlayClassic"}));
}

TEST(SplashMenuControllerTest, LeavingWhileWaitingForPopupsEmitsNoIntent) {
  HomeBed home;
  home.OpenHome();
  home.backKey->presses.OnNext({});
  home.ShowNextDispatch(PopupType::ApplicationQuit);
  home.bed.RunFrames(2);
  home.LeaveHome(MenuType::ShopMenu);
  // Closing the popup would normally end the wait and restart the race. Here the life was
  // cancelled by leaving first, so nothing resumes.
  home.popups->Close();
  home.bed.RunFrames(3);
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(2);
  // QuitPopup was emitted before leaving and is still in the list, since nothing was read until
  // now; the Play press adds nothing.
  EXPECT_EQ(home.TakeSignals(), Strings{"QuitPopup"});
}

TEST(SplashMenuControllerTest, ALifeCancelledDuringTheAppearAnimationLeavesTheFirstEntryToDo) {
  HomeBed home;
  home.loading->done.OnNext({});
  // Only the start of the transition is set, without Done, and no time is advanced beyond three
  // frames. That stops the test in the middle of the appear animation, which OpenHome would not
  // allow.
  home.menu->Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Closing | TransitionState::Opening);
  home.bed.RunFrames(3);
  auto& appear = *home.container->Resolve<engine::scene::PlayableDirector>("SplashMenu/AppearTimeline");
  EXPECT_EQ(appear.State(), engine::scene::PlayState::Playing);
  home.LeaveHome(MenuType::ShopMenu);
  // The flag is cleared when the first entry has finished, not when it begins, so a cancelled
  // entry remains to be done by the next life.
  EXPECT_TRUE(home.controller->FirstEnterSplashMenu());
  // The next opening, from another menu, sets the animation to its end at once.
  auto& group = *home.container->Resolve<engine::scene::CanvasGroup>("SplashMenu/RootCanvasGroup");
  // The false argument skips completing loading, which was already signalled at the top of this
  // test.
  home.OpenHome(MenuType::ShopMenu, false);
  EXPECT_FALSE(home.controller->FirstEnterSplashMenu());
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST(SplashMenuControllerTest, FirstOpeningFromLoadingPlaysTheAppearAnimationToItsEnd) {
  HomeBed home;
  auto& group = *home.container->Resolve<engine::scene::CanvasGroup>("SplashMenu/RootCanvasGroup");
  home.loading->done.OnNext({});
  home.menu->Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Closing | TransitionState::Opening);
  home.bed.RunFrames(3);
  home.bed.Advance(0.25);
  // The bounds are wide on purpose of the check: partly visible proves a running animation,
  // without tying the test to a curve or to the few frames already run.
  EXPECT_GT(group.Alpha(), 0.2f);
  EXPECT_LT(group.Alpha(), 0.8f);
  EXPECT_TRUE(home.controller->FirstEnterSplashMenu());
  // About 0.75 s in all has now passed since the three frames, enough for the animation to reach
  // its end and for the first entry to count as done.
  home.bed.Advance(0.5);
  EXPECT_FALSE(home.controller->FirstEnterSplashMenu());
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

// The six kinds marked false leave the menu visible behind them; the last two stand for popups
// that fade it out.
TEST(SplashMenuControllerTest, FadesBehindPopupsExceptTheSixKinds) {
  struct Case {
    PopupType popup;
    bool hides;
  };
  const Case cases[] = {
      {PopupType::ApplicationQuit, false},         {PopupType::ShopPresentBox, false},
      {PopupType::LeaderboardPresentation, false}, {PopupType::ProfilePresentation, false},
      {PopupType::DailyPuzzlePresentation, false}, {PopupType::DailyRewardPresentation, false},
      {PopupType::DailyReward, true},              {PopupType::LexicalIQProfile, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Popups::ToString(c.popup));
    HomeBed home;
    auto timelines = home.Get<SplashMenuTimelinesService>();
    auto& group = *home.container->Resolve<engine::scene::CanvasGroup>("SplashMenu/RootCanvasGroup");
    home.OpenHome();
    home.popups->Show(c.popup);
    home.bed.Advance(1.0);
    // Both the service's flag and the real alpha are checked, so a flag set without a fade, or a
    // fade without the flag, fails the row.
    EXPECT_EQ(timelines->HiddenBehindPopup(), c.hides);
    EXPECT_FLOAT_EQ(group.Alpha(), c.hides ? 0.0f : 1.0f);
    home.popups->Close();
    home.bed.Advance(1.0);
    EXPECT_FALSE(timelines->HiddenBehindPopup());
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  }
}

TEST(SplashMenuControllerTest, APopupCuttingTheOpeningMascotFadeShortDoesNotEndTheLife) {
  HomeBed home;
  home.loading->done.OnNext({});
  home.menu->Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Closing | TransitionState::Opening);
  home.bed.RunFrames(3);
  // Done arrives while the appear animation is still running, so the later wait for it cannot be
  // what holds the life back; the mascot fade is.
  home.menu->Set(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done);
  home.bed.Advance(0.75);  // appear animation and 0.1 s done: the mascot is fading in
  // The popup starts a newer fade that replaces the mascot's. If that interruption were taken for
  // a cancelled life, the Play press at the end would go unanswered.
  home.popups->Show(PopupType::DailyReward);
  home.bed.Advance(1.0);
  home.popups->Close();
  home.bed.Advance(1.0);
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(1);
  EXPECT_EQ(home.TakeSignals(), Strings{"PlayClassic"});
}

TEST(SplashMenuControllerTest, AFadedMenuComesBackWhenANewTransitionStarts) {
  HomeBed home;
  auto timelines = home.Get<SplashMenuTimelinesService>();
  home.OpenHome();
  home.popups->Show(PopupType::DailyReward);
  home.bed.Advance(1.0);
  // Stops the test if the menu never faded, since the final check would then pass without proving
  // anything.
  ASSERT_TRUE(timelines->HiddenBehindPopup());
  // The popup is still open here, so the menu's return comes from the transition and not from a
  // Close.
  home.menu->Set(MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Closing | TransitionState::Opening);
  home.bed.RunFrames(1);
  EXPECT_FALSE(timelines->HiddenBehindPopup());
}

TEST(SplashMenuControllerTest, PlayLabelAndLexicalIQFollowTheSaveOnlyWhileTheMenuIsVisible) {
  HomeBed home;
  auto play = home.Get<testkit::PlayButtonFake>();
  auto iq = home.Get<SplashMenuLexicalIQContainerServiceStandIn>();
  // Published before the menu opens, so the index 4 expected below shows that an opening picks up
  // the current save and does not wait for the next one.
  home.save->Publish(4);
  home.OpenHome();
  // Just more than zero, because the number of updates during an opening is not part of the rule;
  // the line after next asks only that both services are updated equally often.
  ASSERT_GT(play->updates, 0);
  EXPECT_EQ(play->lastIndex, 4);
  EXPECT_EQ(iq->updates, play->updates);
  home.save->Publish(5);
  EXPECT_EQ(play->lastIndex, 5);
  home.LeaveHome(MenuType::InGameMenu);
  // Remembered after leaving, so that the save published next has to change neither the count nor
  // the last index.
  const int updates = play->updates;
  home.save->Publish(6);
  EXPECT_EQ(play->updates, updates);
  EXPECT_EQ(play->lastIndex, 5);
}

TEST(SplashMenuControllerTest, BurgerChoicesTable) {
  using Choice = InGame::BurgerMenuActionType;
  struct Case {
    Choice choice;
    Strings signals;
  };
  // Close emits nothing. The other rows emit one signal each: a popup request for the first four,
  // and the intent of the next menu for Themes and Options.
  const Case cases[] = {
      {Choice::Close, {}},
      {Choice::LexicalIQ, {"LexicalIQPopup"}},
      {Choice::QuizList, {"QuizList"}},
      {Choice::Achievements, {"Achievements"}},
      {Choice::Privacy, {"Privacy"}},
      {Choice::Themes, {"ThemeMenu"}},
      {Choice::Options, {"OptionsMenu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    HomeBed home;
    home.burger->choice = c.choice;
    home.OpenHome();
    home.Click("SplashMenu/BurgerMenuButton");
    home.bed.RunFrames(3);
    EXPECT_EQ(home.TakeSignals(), c.signals);
  }
}

// Share is a choice outside the handled ones. It raises an out-of-range error that ends the life,
// and since a new life starts only with the next opening, the menu stays silent afterwards.
TEST(SplashMenuControllerTest, ABurgerChoiceItDoesNotHandleEndsTheLifeWithAnError) {
  HomeBed home;
  home.burger->choice = InGame::BurgerMenuActionType::Share;
  home.OpenHome();
  home.bed.Log();
  home.Click("SplashMenu/BurgerMenuButton");
  home.bed.RunFrames(3);
  std::vector<std::string> errors;
  for (const auto& entry : home.bed.Log().Entries()) {
    // Type and message are joined into one string so that a single search below checks both.
    if (entry.level == engine::core::LogLevel::Exception) errors.push_back(entry.exceptionType + ": " + entry.message);
  }
  // An assertion that ends the test here, because the next line reads errors[0] and an empty list
  // would make that invalid.
  ASSERT_EQ(errors.size(), 1u) << "the life ends with one error line";
  EXPECT_NE(errors[0].find("std::out_of_range: Specified argument was out of the range"), std::string::npos) << errors[0];
  home.Click("SplashMenu/PlayButton");
  home.bed.RunFrames(2);
  EXPECT_EQ(home.TakeSignals(), Strings{}) << "the ended life answers no more taps";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Menus::Splash
