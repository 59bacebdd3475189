/*
 * Drives the end-of-level menu controller through its states with GoogleTest and checks what it
 * shows, requests and records. Each test builds its own EndGameBed, assigns any scripted
 * collaborators before calling Load, then wins a level and opens the menu. From there the tests
 * move time with Advance, RunFrames or RunUntil and feed events through button clicks, pushed
 * streams, and popup or menu transitions. Results are read from the current state, the recorded
 * list of states, the requests to leave in hides, and the widgets themselves. The usual path runs
 * from Closed through the opening sequence and the tips to a countdown, then through the closing
 * timeline and the offers to CloseEndGameMenu.
 */
#include "game/levels/end/game_completed_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/end/end_game_test_kit.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace game_completed_controller_test {

using namespace testkit;
using E = GameCompletedMenuEvent;
using PopupKind = Popups::PopupType;
using Transition = ::Popups::PopupTransitionState;
using Leaderboard::LeaderboardScoreIncreaseReason;

// Builds a star gain whose reason decides whether the menu opens. The same star count fills both
// number fields of the increase.
Leaderboard::LeaderboardScoreIncreased Gain(LeaderboardScoreIncreaseReason reason, int32_t stars = 3) {
  Leaderboard::LeaderboardScoreIncreased gain;
  gain.Reason = reason;
  gain.IncreaseAmount = {Currencies::CurrencyUpdateReason::EndGameStars, Currencies::CurrencyType::Stars, stars, stars};
  return gain;
}

/// Runs the bed from a won level to the idle menu (the countdown started).
void ReachCountdown(EndGameBed& b, int32_t levelIndex = 3) {
  // Load must have run already, because the caller prepares its collaborators first. A failed
  // ASSERT_TRUE returns from this helper only, so the calling test would continue in whatever
  // state the bed had reached.
  b.WinLevel(levelIndex);
  b.OpenMenu();
  ASSERT_TRUE(b.RunUntil(State::WaitingWithTimer));
}

// Winning a level gives the one gain here that moves the controller out of Closed. The rewarded-ad
// and unknown reasons are pushed first, while it is still Closed, so the reason alone accounts for
// the refusal.
TEST(GameCompletedController, OpensOnlyOnTheEndOfLevelStarGainAndOnlyFromClosed) {
  EndGameBed b;
  b.Load();
  b.bed.Log();
  EXPECT_EQ(b.states, (std::vector<State>{State::Closed}));
  b.starGains->Push(Gain(LeaderboardScoreIncreaseReason::EndGameStarsRewardedAd));
  b.starGains->Push(Gain(LeaderboardScoreIncreaseReason::Unknown));
  EXPECT_EQ(b.Now(), State::Closed);
  EXPECT_TRUE(b.bed.Log().Contains("leaderboardScoreIncreasedStream unknown reason : 0"));

  b.WinLevel(3);
  EXPECT_EQ(b.Now(), State::PrepareMenu);
  b.starGains->Push(Gain(LeaderboardScoreIncreaseReason::EndGameStars));  // a second star gain
  EXPECT_EQ(b.states, (std::vector<State>{State::Closed, State::PrepareMenu}));
}

// PrepareMenu has two conditions, the open menu and the finished lexical IQ block. The test meets
// them one at a time and leaves ten frames after each check point, so that leaving early on a
// single condition would show.
TEST(GameCompletedController, PrepareMenuWaitsForTheOpenMenuAndTheLexicalIQBlock) {
  EndGameBed b;
  b.lexicalIQ = std::make_shared<ScriptedLexicalIQ>();
  b.Load();
  b.WinLevel(3);
  // Level index 3 was won and the label already names level 4, the same index that the request to
  // leave carries as its next level.
  EXPECT_EQ(b.menu.nextLevelText->GetText(), "Level 4");
  EXPECT_EQ(b.menu.nextLevelCanvas->Alpha(), 0.0f);
  EXPECT_FALSE(b.menu.nextLevelCanvas->Interactable());
  EXPECT_EQ(b.lexicalIQ->prepared, (std::vector<int32_t>{3}));
  b.bed.RunFrames(10);
  EXPECT_EQ(b.Now(), State::PrepareMenu);  // neither is ready
  b.OpenMenu();
  b.bed.RunFrames(10);
  EXPECT_EQ(b.Now(), State::PrepareMenu);  // the menu is open, the block is not
  // No frame is run between this call and the check, so the state has to change inside the
  // completion itself.
  b.lexicalIQ->Complete();
  EXPECT_EQ(b.Now(), State::OpeningTimelineAnimation);
}

TEST(GameCompletedController, PlaysTheTimelinesThenFadesNextInAndCountsDownToTheNextLevel) {
  EndGameBed b;
  b.Load();
  ReachCountdown(b, 3);
  EXPECT_EQ(b.states, (std::vector<State>{State::Closed, State::PrepareMenu, State::OpeningTimelineAnimation,
                                          State::WaitingForProgressBarApparition, State::InCoinAndChestAutomatizedSequence,
                                          State::WaitingForTutorials, State::WaitingWithTimer}));
  // Half a second covers the fade of the Next button. The bar starts filling only after that fade,
  // which shifts the times below.
  b.bed.Advance(0.5);
  EXPECT_FLOAT_EQ(b.menu.nextLevelCanvas->Alpha(), 1.0f);
  EXPECT_TRUE(b.menu.nextLevelCanvas->Interactable());
  EXPECT_TRUE(b.controller->NextLevelButtonVisible());
  // The countdown state is now 3.0 s old. The bar started about 0.5 s into it and takes 5 s, so
  // 2.5 / 5 gives a fill of 0.5. The tolerance of 0.02 equals 0.1 s of filling, enough for the
  // frame between fade and bar.
  b.bed.Advance(2.5);
  EXPECT_NEAR(b.menu.nextLevelProgress->GetGameObject().GetComponent<Common::Component::ProgressBarScript>()
                  ->fillRoot->LocalScale().x,
              0.5f, 0.02f);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);
  // The total is now 5.6 s, just beyond the 0.5 s fade plus the 5 s bar.
  b.bed.Advance(2.6);  // 5 s after the bar started (one frame after the fade)
  EXPECT_EQ(b.Now(), State::ClosingTimelineAnimation);
  ASSERT_TRUE(b.RunUntil(State::CloseEndGameMenu));
  ASSERT_EQ(b.hides.size(), 1u);
  EXPECT_EQ(b.hides[0].PreviousLevel->LevelIndex(), 3);
  EXPECT_EQ(b.hides[0].NextMenu, MenuType::InGameMenu);
  ASSERT_TRUE(b.hides[0].NextLevel.HasValue());
  EXPECT_EQ(b.hides[0].NextLevel.Value()->LevelIndex(), 4);
  // Asking to leave does not close the controller by itself: it stays in CloseEndGameMenu until
  // the menu transition to the game is reported as done.
  b.menuStates->Set(MenuType::EndGameMenu, MenuType::InGameMenu, ::Transitions::TransitionState::Done);
  EXPECT_EQ(b.Now(), State::Closed);
}

// A click has to cancel the running countdown as well as change the state. Otherwise the old timer
// could start the closing timeline a second time.
TEST(GameCompletedController, NextDuringTheCountdownClosesAtOnceAndTheCountdownFiresNothing) {
  EndGameBed b;
  b.Load();
  ReachCountdown(b);
  b.bed.Advance(2.0);
  const float barAtClick = b.menu.nextLevelProgress->fillRoot->LocalScale().x;
  b.Click(b.menu.nextLevelButton);
  EXPECT_EQ(b.Now(), State::ClosingTimelineAnimation);
  EXPECT_FALSE(b.menu.nextLevelCanvas->Interactable());
  // Six seconds is longer than a whole countdown, so a timer that survived the click would have
  // fired by now and added a second ClosingTimelineAnimation to the list.
  b.bed.Advance(6.0);
  EXPECT_EQ(b.Now(), State::CloseEndGameMenu);
  EXPECT_FLOAT_EQ(b.menu.nextLevelProgress->fillRoot->LocalScale().x, barAtClick);  // the bar's tween was killed
  EXPECT_EQ(std::count(b.states.begin(), b.states.end(), State::ClosingTimelineAnimation), 1);
  EXPECT_EQ(b.hides.size(), 1u);
}

TEST(GameCompletedController, NextOutsideTheCountdownIsIgnored) {
  EndGameBed b;
  b.tips = std::make_shared<ScriptedTips>();
  b.lexicalIQ = std::make_shared<ScriptedLexicalIQ>();
  b.Load();
  // A stray tap reaches the button in every state before the countdown.
  b.menu.nextLevelCanvas->SetInteractable(true);
  b.WinLevel(3);
  b.Click(b.menu.nextLevelButton);
  EXPECT_EQ(b.Now(), State::PrepareMenu);
  b.OpenMenu();
  // The menu is open for this frame but the block is still pending, which keeps the controller in
  // PrepareMenu until Complete is called.
  b.bed.RunFrames(1);
  b.lexicalIQ->Complete();
  // The canvas is made interactable again by hand so that the click is refused because of the
  // state and not because of a disabled button.
  b.menu.nextLevelCanvas->SetInteractable(true);
  b.Click(b.menu.nextLevelButton);
  EXPECT_EQ(b.Now(), State::OpeningTimelineAnimation);
  ASSERT_TRUE(b.RunUntil(State::WaitingForTutorials));
  b.menu.nextLevelCanvas->SetInteractable(true);
  b.Click(b.menu.nextLevelButton);
  EXPECT_EQ(b.Now(), State::WaitingForTutorials);
  b.tips->Answer(E::HandleTutorialsClosed);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);
}

// When no offer is due, the offers step must pass straight through without waiting for a popup
// that will never close.
TEST(GameCompletedController, WithNothingDueTheOffersEndAndTheMenuIsLeftInOneChain) {
  EndGameBed b;
  b.Load();
  ReachCountdown(b);
  b.bed.Advance(0.5);  // Next faded in
  b.Click(b.menu.nextLevelButton);
  ASSERT_EQ(b.Now(), State::ClosingTimelineAnimation);
  // The closing timeline's stop: from here to CloseEndGameMenu in one notification chain,
  // so a later subscriber hears only the end of it (DisplayingEndGamePopups was left inside).
  b.menu.exposer->closePopupMisc->Stop();
  EXPECT_EQ(b.Now(), State::CloseEndGameMenu);
  const std::vector<State> tail(b.states.end() - 2, b.states.end());
  EXPECT_EQ(tail, (std::vector<State>{State::ClosingTimelineAnimation, State::CloseEndGameMenu}));
  // The states seen from outside cannot show how the offers step ended, so its own state and its
  // queue are checked: it is back to Idle with nothing left to open.
  EXPECT_EQ(b.controller->EndPopupState(), GameCompletedEndPopupState::Idle);
  EXPECT_EQ(b.hides.size(), 1u);
  EXPECT_TRUE(b.controller->PopupsToOpen().empty());
}

// Each offer opens only when the one before it reports completion, in the order box, stopAds,
// rating. The first two report through their own streams, while the rating reports through its
// popup's transition.
TEST(GameCompletedController, OffersOpenOneAfterAnotherAndTheMenuIsLeftAfterTheLast) {
  EndGameBed b;
  b.offers = std::make_shared<ScriptedOffers>();
  b.Load();
  // A rating popup closing elsewhere, before any end of level, opens nothing.
  b.popups->Set(PopupKind::RateApplicationAfterEndGameSplash, Transition::Closed);
  EXPECT_TRUE(b.offers->opened.empty());
  ReachCountdown(b);
  b.bed.Advance(0.5);
  b.Click(b.menu.nextLevelButton);
  EXPECT_EQ(b.Now(), State::ClosingTimelineAnimation);
  ASSERT_TRUE(b.RunUntil(State::DisplayingEndGamePopups));
  EXPECT_EQ(b.offers->opened, (std::vector<std::string>{"box"}));
  // The next offer is expected with no frame run in between, so the completion event itself opens
  // it.
  b.presentBoxCompleted->Push({});
  EXPECT_EQ(b.offers->opened, (std::vector<std::string>{"box", "stopAds"}));
  b.stopAdsCompleted->Push({});
  EXPECT_EQ(b.offers->opened, (std::vector<std::string>{"box", "stopAds", "rating 7"}));
  EXPECT_EQ(b.Now(), State::DisplayingEndGamePopups);
  EXPECT_TRUE(b.hides.empty());
  // Opening and Closing must not count as the end of the rating offer. Only Closed lets the menu
  // go on.
  b.popups->Set(PopupKind::RateApplicationAfterEndGameNext, Transition::Opening);
  b.popups->Set(PopupKind::RateApplicationAfterEndGameNext, Transition::Closing);
  // Outside the offers, half a second after Closing is enough to bring the menu back to full
  // alpha, so a wrongly started fade would be visible here.
  b.bed.Advance(0.5);
  EXPECT_FLOAT_EQ(b.menu.rootCanvasGroup->Alpha(), 0.0f);  // not faded back in while the offers show
  b.popups->Set(PopupKind::RateApplicationAfterEndGameNext, Transition::Closed);
  EXPECT_EQ(b.Now(), State::CloseEndGameMenu);
  EXPECT_EQ(b.hides.size(), 1u);
}

// Popups that fade the menu also switch brainy off when they open and on again when they close.
// The two exceptions leave both the alpha and brainy untouched, hence the empty list expected for
// them.
TEST(GameCompletedController, PopupsOverTheMenuFadeItExceptTheMissionAndMultiplierOffers) {
  struct Case {
    PopupKind kind;
    bool fades;
  } cases[] = {{PopupKind::BonusWords, true}, {PopupKind::StopAds, true}, {PopupKind::DailyMissionCurrentState, false},
               {PopupKind::AdFreeStarMultiplierPopup, false}};
  for (const Case& c : cases) {
    // A new bed for each case keeps the alpha and the brainy record of one popup from leaking into
    // the next.
    EndGameBed b;
    b.Load();
    ReachCountdown(b);
    b.popups->Set(c.kind, Transition::Opening);
    b.bed.Advance(0.5);
    EXPECT_FLOAT_EQ(b.menu.rootCanvasGroup->Alpha(), c.fades ? 0.0f : 1.0f) << static_cast<int>(c.kind);
    b.popups->Set(c.kind, Transition::Opened);
    b.popups->Set(c.kind, Transition::Closing);
    b.bed.Advance(0.5);
    EXPECT_FLOAT_EQ(b.menu.rootCanvasGroup->Alpha(), 1.0f) << static_cast<int>(c.kind);
    EXPECT_EQ(b.brainy, c.fades ? (std::vector<bool>{false, true}) : std::vector<bool>{}) << static_cast<int>(c.kind);
  }
}

// The wait ends when a popup closes while no other is queued, even if the one that closes is not
// the one that began the wait.
TEST(GameCompletedController, APopupClosingWithNoOtherWaitingEndsThePopupWaitAndRestartsTheCountdown) {
  EndGameBed b;
  b.Load();
  ReachCountdown(b, 12);  // the lexical IQ button shows from level index 10
  EXPECT_TRUE(b.menu.lexicalIQRoot->ActiveSelf());
  // Lets the bar fill partly, so that the zero checked later proves a reset and not a bar that
  // never moved.
  b.bed.Advance(2.0);
  b.Click(b.menu.lexicalIQButton);
  EXPECT_EQ(b.Now(), State::WaitingForProfilePopup);
  b.popups->Set(PopupKind::BonusWords, Transition::Opening);
  // With StopAds queued, the closing of BonusWords must not resume the countdown, or the bar would
  // run underneath the next popup.
  b.popups->waiting = {PopupKind::StopAds};
  b.popups->Set(PopupKind::BonusWords, Transition::Closing);
  EXPECT_EQ(b.Now(), State::WaitingForProfilePopup);  // another popup waits
  b.popups->waiting.clear();
  b.popups->Set(PopupKind::StopAds, Transition::Closing);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);
  EXPECT_FLOAT_EQ(b.menu.nextLevelProgress->fillRoot->LocalScale().x, 0.0f);  // an empty bar again
  // Next is already visible, so no fade is added this time: the state still holds at 5.0 s and has
  // changed by 5.2 s. Had the countdown kept its earlier progress, it would have ended before the
  // first check.
  b.bed.Advance(5.0);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);  // the full length again
  b.bed.Advance(0.2);
  EXPECT_EQ(b.Now(), State::ClosingTimelineAnimation);
}

// The multiplier and booster blocks hold their buttons as Selectable, while Click is given a
// Button. The result is null if the object is of another type.
engine::scene::Button* ButtonOf(engine::scene::Selectable* selectable) {
  return dynamic_cast<engine::scene::Button*>(selectable);
}

// One row of the rewarded-ad table. The path holds only the states entered after the countdown was
// first reached, because the record is cleared at that point.
struct RewardedCase {
  const char* name;
  bool x3;
  bool ready;
  Common::Application::AdRewardedResultType result;
  std::vector<State> path;
};

// Whether the ad is missing, skipped or watched, the menu must return to the countdown. A path
// without a way back would leave the player stuck in WaitingForRewarded.
TEST(GameCompletedController, TheMultiplierButtonsAskForAnAdAndEveryAnswerLeadsBackToTheCountdown) {
  using Result = Common::Application::AdRewardedResultType;
  const RewardedCase cases[] = {
      {"x2, no ad ready", false, false, Result::Completed, {State::WaitingForRewarded, State::WaitingWithTimer}},
      {"x3, no ad ready", true, false, Result::Completed, {State::WaitingForRewarded, State::WaitingWithTimer}},
      {"x2, ad skipped", false, true, Result::Skipped, {State::WaitingForRewarded, State::WaitingWithTimer}},
      // The hidden multiplier credits nothing: the animation state ends inside its own entry.
      {"x2, ad watched", false, true, Result::Completed, {State::WaitingForRewarded, State::WaitingWithTimer}},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EndGameBed b;
    b.Load();
    // Both settings are made before the click. The rows with no ad ready still carry a Completed
    // result, which shows that the path back does not depend on that result being delivered.
    b.ads->SetRewardedReady(c.ready);
    b.ads->SetNextResult(c.result);
    ReachCountdown(b);
    b.states.clear();
    EndGameStarMultiplierExposer& block = *b.menu.starMultiplier;
    b.Click(ButtonOf(c.x3 ? block.adsX3Button.Get() : block.adsX2Button.Get()));
    // The answer does not arrive inside the click, so the waiting state can still be observed
    // here. Two frames later the controller is back in the countdown.
    EXPECT_EQ(b.Now(), State::WaitingForRewarded);
    EXPECT_EQ(b.ads->Requests(), 1) << "one rewarded ad of the end-of-level placement";
    b.bed.RunFrames(2);
    EXPECT_EQ(b.states, c.path);
    ASSERT_TRUE(b.RunUntil(State::CloseEndGameMenu)) << "the countdown runs again to the next level";
    EXPECT_EQ(b.hides.size(), 1u);
  }
}

/// Runs the bed from a won level to the tips step, whose answer the test gives.
void ReachTips(EndGameBed& b, int32_t levelIndex) {
  b.tips = std::make_shared<ScriptedTips>();
  b.Load();
  b.WinLevel(levelIndex);
  b.OpenMenu();
  ASSERT_TRUE(b.RunUntil(State::WaitingForTutorials));
}

// The same button is clicked twice. During the tips the controller ignores it, and after them it
// requests the multiplier offer and waits for that popup.
TEST(GameCompletedController, TheBuyBoosterButtonOpensTheOfferOutsideTheTipsAndItsCloseLeadsBack) {
  EndGameBed b;
  ReachTips(b, 30);
  engine::scene::Button* buyBooster = ButtonOf(b.menu.buyBooster->buyBoosterPopupButton.Get());
  b.Click(buyBooster);
  EXPECT_EQ(b.Now(), State::WaitingForTutorials) << "the tips handle their own taps";
  b.tips->Answer(E::HandleTutorialsClosed);
  int offers = 0;
  // The controller publishes several event types, so the cast picks the stream to listen to.
  // Subscribing after the first click means the count of 1 belongs to the second click alone.
  auto watch = static_cast<Common::IObservable<WantToShowAdFreeStarMultiplierPopupFromEndGame>&>(*b.controller)
                   .Subscribe([&](const WantToShowAdFreeStarMultiplierPopupFromEndGame&) { ++offers; });
  b.Click(buyBooster);
  EXPECT_EQ(b.Now(), State::WaitingForAdFreeStarMultiplierPopup);
  EXPECT_EQ(offers, 1);
  b.bed.RunFrames(2);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer) << "the offer closed with nothing bought";
}

// The tips can answer with a plain close or with a request for an ad, an offer or a multiplier.
// Each of these takes its own route, so only the common outcome is checked: the menu is left, with
// exactly one request.
TEST(GameCompletedController, EveryTipResultReachesAMenuThatLeaves) {
  for (const E answer : {E::HandleTutorialsClosed, E::HandleRewardedButtonClicked, E::HandleOpenAdFreeStarMultiplierPopup,
                         E::HandleStarMultiplier}) {
    SCOPED_TRACE(static_cast<int>(answer));
    EndGameBed b;
    ReachTips(b, 30);
    b.tips->Answer(answer);
    ASSERT_TRUE(b.RunUntil(State::CloseEndGameMenu));
    EXPECT_EQ(b.hides.size(), 1u);
  }
}

// The counts are set after Load and before the level is won, so the reset has to happen on the way
// to the countdown and not just at loading. Without it, the next level would start with the 4 and
// 2 flights of the last one.
TEST(GameCompletedController, TheLeaderboardStarFlightCountsStartAtNoneEachLevel) {
  EndGameBed b;
  b.Load();
  EndGameMenuExposer& timelines = *b.menu.exposer;
  timelines.collectStarLeaderboardConfig->NbElems = 4;  // the count a previous level left
  timelines.rewardedVideoLeaderboardConfig->NbElems = 2;
  timelines.collectStarNormalConfig->NbElems = 3;
  ReachCountdown(b);
  EXPECT_EQ(timelines.collectStarLeaderboardConfig->NbElems, 0);
  EXPECT_EQ(timelines.rewardedVideoLeaderboardConfig->NbElems, 0);
  EXPECT_EQ(timelines.collectStarNormalConfig->NbElems, 3) << "only the leaderboard's flights are reset";
}

// The lexical IQ and leaderboard clicks come first and must leave the tips running. The missions
// click is then the one that moves the state, and it publishes its request once.
TEST(GameCompletedController, DuringTheTipsOnlyTheMissionsButtonIsHeard) {
  EndGameBed b;
  b.tips = std::make_shared<ScriptedTips>();
  b.missions = std::make_shared<ScriptedMissions>();
  b.missions->mission.Steps = {{3}};
  b.Load();
  // Level index 12 is above the threshold of 10, so the lexical IQ and mission buttons are shown
  // and a click on them is a real one.
  b.WinLevel(12);
  b.OpenMenu();
  ASSERT_TRUE(b.RunUntil(State::WaitingForTutorials));
  b.menu.leaderboardRoot->SetActive(true);  // as a running period would show it
  b.Click(b.menu.lexicalIQButton);
  b.Click(b.menu.leaderboardButton);
  EXPECT_EQ(b.Now(), State::WaitingForTutorials);
  int missionRequests = 0;
  auto watch = static_cast<Common::IObservable<WantToShowDailyMissionCurrentState>&>(*b.controller)
                   .Subscribe([&](const WantToShowDailyMissionCurrentState&) { ++missionRequests; });
  b.Click(b.menu.missionButton);
  EXPECT_EQ(b.Now(), State::WaitingForMissionPopup);
  EXPECT_EQ(missionRequests, 1);
}

// Only a transition from the leaderboard back to this menu ends the wait. The finished transition
// in the other direction, reported first, must be ignored.
TEST(GameCompletedController, BackFromTheLeaderboardMenuReturnsToTheCountdown) {
  EndGameBed b;
  b.Load();
  ReachCountdown(b);
  int leaderboardRequests = 0;
  auto watch = static_cast<Common::IObservable<WantToDisplayLeaderboardFromEndGame>&>(*b.controller)
                   .Subscribe([&](const WantToDisplayLeaderboardFromEndGame&) { ++leaderboardRequests; });
  b.menu.leaderboardRoot->SetActive(true);  // as a running period would show it
  b.Click(b.menu.leaderboardButton);
  EXPECT_EQ(b.Now(), State::WaitingForLeaderboardMenu);
  EXPECT_EQ(leaderboardRequests, 1);
  using TS = ::Transitions::TransitionState;
  b.menuStates->Set(MenuType::EndGameMenu, MenuType::LeaderboardMenu, TS::Done);
  EXPECT_EQ(b.Now(), State::WaitingForLeaderboardMenu);
  // Closing and Opening are combined as flags: the old menu is still leaving while this one comes
  // in. The controller resumes at this point and does not wait for Done.
  b.menuStates->Set(MenuType::LeaderboardMenu, MenuType::EndGameMenu, TS::Closing | TS::Opening);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);  // through UpdateAfterLeaderboardMenu at once
  b.menuStates->Set(MenuType::LeaderboardMenu, MenuType::EndGameMenu, TS::Done);
  b.bed.Advance(4.9);  // the countdown again from its start (Next already shown)
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);
  b.bed.Advance(0.2);
  EXPECT_EQ(b.Now(), State::ClosingTimelineAnimation);
}

// Uses the real leaderboard button on top of an offline configuration service. The button root is
// switched on beforehand, so finding it hidden proves that the controller's side turned it off.
TEST(GameCompletedController, WithTheOfflineFacadeTheLeaderboardButtonStaysHiddenAndTheCountdownRuns) {
  EndGameBed b;
  b.offlineLeaderboardButton = true;
  b.Load();
  b.menu.leaderboardRoot->SetActive(true);  // left shown by an earlier menu
  ReachCountdown(b);
  EXPECT_EQ(b.states, (std::vector<State>{State::Closed, State::PrepareMenu, State::OpeningTimelineAnimation,
                                          State::WaitingForProgressBarApparition, State::InCoinAndChestAutomatizedSequence,
                                          State::WaitingForTutorials, State::WaitingWithTimer}));
  // The container hands out the interface, and the cast reaches the offline class that counts its
  // season calls. A null result means another implementation was registered, which the next check
  // catches before it is used.
  auto seasons = std::dynamic_pointer_cast<ClientBundle::OfflineConfigurationService>(
      b.container->Resolve<ClientBundle::IClientBundleConfigurationService>());
  ASSERT_NE(seasons, nullptr);
  EXPECT_EQ(seasons->SeasonCalls(), 1);  // the real button asked
  auto button = b.container->Resolve<IGameCompletedLeaderboardButtonController>();
  b.bed.Advance(1.0);  // every answer of the facade is in
  EXPECT_FALSE(b.menu.leaderboardRoot->ActiveSelf());
  EXPECT_FALSE(button->LeaderboardActive());
  EXPECT_FALSE(button->ResultAvailable());
  EXPECT_EQ(button->CurrentLeaderboardPeriod(), -1);
  EXPECT_EQ(b.Now(), State::WaitingWithTimer);
  // Together with the second above this makes 5.6 s, the same total as in the plain countdown
  // test, so asking the service must not delay the bar.
  b.bed.Advance(4.6);  // 5 s after the bar started, as with the hidden stand-in
  EXPECT_EQ(b.Now(), State::ClosingTimelineAnimation);
  ASSERT_TRUE(b.RunUntil(State::CloseEndGameMenu));
}

// A reward that falls due during a fast-forward has to be shown at normal speed, so showing it
// releases the skip and the time-scale hold.
TEST(GameCompletedController, WithTheRealBarsADueRewardEndsTheSkipAndTheMenuGoesOnToTheCountdown) {
  EndGameBed b;
  // With a step at every 12 stars, going from 10 to 13 crosses one step and credits its 20 once.
  // One star is left over, which the bar later shows as 1 / 12.
  b.barsTable = std::make_shared<EvenSteps>(12, 20);  // 10 stars before the level, 13 after: one step completes
  b.Load();
  b.WinLevel(3);
  b.OpenMenu();
  ASSERT_TRUE(b.RunUntil(State::OpeningTimelineAnimation));
  b.bed.Advance(0.5);
  b.Click(b.menu.accelerateButton);
  ASSERT_TRUE(b.controller->SkipAllActivated());
  ASSERT_TRUE(b.RunUntil(State::InCoinAndChestAutomatizedSequence, 60));
  b.bed.RunFrames(3);
  // The reward is credited at once, and showing it ends the fast-forward.
  ASSERT_EQ(b.credits->credits.size(), 1u);
  EXPECT_EQ(b.credits->credits[0].amount, 20);
  EXPECT_EQ(b.credits->credits[0].reason, Currencies::CurrencyUpdateReason::EarnFromEndGame);
  EXPECT_FALSE(b.controller->SkipAllActivated());
  EXPECT_FALSE(b.timeScale->IsHeld(GameCompletedController::SkipAllTimeScaleHolder));
  EXPECT_FALSE(b.controller->SkipAllVisible());
  b.Click(b.menu.accelerateButton);  // refused while a reward is shown
  EXPECT_FALSE(b.controller->SkipAllActivated());
  ASSERT_TRUE(b.RunUntil(State::WaitingWithTimer));
  EXPECT_TRUE(b.controller->NextLevelButtonVisible());
  EXPECT_EQ(b.menu.noThemeBar.text->GetText(), "1 / 12");
  EXPECT_EQ(b.menu.onlyThemeBar.text->GetText(), "complete");
  b.bed.Advance(0.6);
  b.Click(b.menu.nextLevelButton);
  ASSERT_TRUE(b.RunUntil(State::CloseEndGameMenu));
  ASSERT_EQ(b.hides.size(), 1u);
}

// Follows the skip from refusal, through the hold, to release. The hold is taken under a name, so
// the test can check that this holder let go as well as that the scale came back.
TEST(GameCompletedController, SkipTakesTheNamedTimeScaleHoldOnlyWhileTheSequenceCanBeSkipped) {
  EndGameBed b;
  b.tips = std::make_shared<ScriptedTips>();
  b.Load();
  b.Click(b.menu.accelerateButton);  // the menu is not visible
  EXPECT_FALSE(b.controller->SkipAllActivated());
  b.WinLevel(3);
  b.OpenMenu();
  ASSERT_TRUE(b.RunUntil(State::OpeningTimelineAnimation));
  b.bed.Advance(0.5);
  EXPECT_TRUE(b.controller->SkipAllVisible());
  b.Click(b.menu.accelerateButton);
  EXPECT_TRUE(b.controller->SkipAllActivated());
  EXPECT_TRUE(b.timeScale->IsHeld(GameCompletedController::SkipAllTimeScaleHolder));
  EXPECT_EQ(b.bed.Clocks().TimeScale(), 100.0);
  // The skip stops by itself at the tips, which the player has to answer. The scale falls from 100
  // to 1 together with the hold.
  ASSERT_TRUE(b.RunUntil(State::WaitingForTutorials, 30));  // the rest of the sequence in a few frames
  EXPECT_FALSE(b.controller->SkipAllActivated());
  EXPECT_FALSE(b.timeScale->IsHeld(GameCompletedController::SkipAllTimeScaleHolder));
  EXPECT_EQ(b.bed.Clocks().TimeScale(), 1.0);
  b.Click(b.menu.accelerateButton);  // not a skippable state
  EXPECT_FALSE(b.controller->SkipAllActivated());
}

// A daily puzzle cannot be fast-forwarded, and leaving the menu after one sends no request for a
// next level: the state is reached, hides stays empty and an error is logged.
TEST(GameCompletedController, SkipRefusesADailyPuzzle) {
  EndGameBed b;
  b.Load();
  // The level load and the star gain are pushed by hand because the level type has to be
  // DailyPuzzle. The load comes first, so the controller knows the level when the gain opens the
  // menu.
  b.levelLoads->Push({MakeLevel(3, Common::LevelConfig::LevelType::DailyPuzzle), {}});
  b.starGains->Push(Gain(LeaderboardScoreIncreaseReason::EndGameStars));
  b.OpenMenu();
  ASSERT_TRUE(b.RunUntil(State::OpeningTimelineAnimation));
  b.Click(b.menu.accelerateButton);
  EXPECT_FALSE(b.controller->SkipAllActivated());
  b.bed.Log();
  ASSERT_TRUE(b.RunUntil(State::WaitingWithTimer));
  b.bed.Advance(0.5);
  b.Click(b.menu.nextLevelButton);
  b.menu.exposer->closePopupMisc->Stop();
  EXPECT_EQ(b.Now(), State::CloseEndGameMenu);
  EXPECT_TRUE(b.hides.empty());
  EXPECT_TRUE(b.bed.Log().Contains("Should not be in end game menu with daily puzzle !"));
}

// Checks the edges of the progress figure as well as its normal value: no step left, more
// completed than the target, and a target of zero that must not be divided by.
TEST(GameCompletedController, MissionButtonShowsItsProgressAgainstTheNextStepsTarget) {
  struct Case {
    const char* name;
    std::vector<int32_t> steps;
    // In the second row the last collected index 1 is also the last of two steps, so 4 is measured
    // against the total: 4 / 16 = 25%. An index of -1 lies before the first step, which makes step
    // 0 the next one.
    int32_t lastCollected, completed, total;
    std::string text;
  } cases[] = {
      {"next step's target", {3, 5, 8}, 0, 4, 16, "50%"},
      {"past the last step: the total", {3, 5}, 1, 4, 16, "25%"},
      {"above the target", {2, 2}, -1, 5, 4, "100%"},
      {"a target of zero shows the bar full", {0, 4}, -1, 0, 4, "100%"},
  };
  for (const Case& c : cases) {
    EndGameBed b;
    b.missions = std::make_shared<ScriptedMissions>();
    for (int32_t s : c.steps) b.missions->mission.Steps.push_back({s});
    b.missions->mission.LastCollectedStepIndex = c.lastCollected;
    b.missions->mission.CompletedStepsCount = c.completed;
    b.missions->mission.TotalStepCount = c.total;
    b.Load();
    b.WinLevel(12);
    EXPECT_TRUE(b.menu.missionRoot->ActiveSelf()) << c.name;
    EXPECT_EQ(b.menu.missionProgressBar->ProgressText->GetText(), c.text) << c.name;
    // In the third row 5 completed against a target of 2 would give more than a full bar, so the
    // value itself must be capped along with the text.
    EXPECT_LE(b.menu.missionProgressBar->Progress(), 1.0f) << c.name;
  }
}

TEST(GameCompletedController, LexicalIQAndMissionButtonsStayHiddenBelowTheConfiguredLevel) {
  EndGameBed b;
  b.missions = std::make_shared<ScriptedMissions>();
  // A mission with a step is available here, so the level index is what keeps its button hidden.
  b.missions->mission.Steps = {{3}};
  b.Load();
  // Index 9 is the last one below the threshold of 10 at which these buttons appear.
  b.WinLevel(9);
  EXPECT_FALSE(b.menu.lexicalIQRoot->ActiveSelf());
  EXPECT_FALSE(b.menu.missionRoot->ActiveSelf());
  EXPECT_FALSE(b.menu.leaderboardRoot->ActiveSelf());  // the leaderboard button's stand-in hides it
}

}  // namespace game_completed_controller_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
