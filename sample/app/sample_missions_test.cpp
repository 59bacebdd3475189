// The sample's missions popup on its real composition: the home screen opens
// it by itself on a mission the player has news of (the mission of coming
// into the game, complete from the start, at the first arrival; a level won
// after it) with one row per running mission under the sample's own title;
// a row whose bar lags plays alone, a finished mission turns to its
// completed look and is collected once, its coins fly from its row to the
// home screen's counter, each landing heard by the counter, whose coin
// bounces and comes back to its scale, and which ends on the new balance. The whole counter, tapped in its middle, opens the popup
// again; OK and the corner X close it; closing it while the bars wait runs
// their calls at once; the back key closes it without asking to quit. The time left reads hh:mm:ss, or that no
// missions run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/scene/test_kit.h"
#include "sample/app/sample_launch_test_kit.h"
#include "sample/features/currencies/currency_display.h"
#include "sample/features/missions/missions_popup.h"

namespace SampleGame::Scripts::Root::MissionsTests {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using Launch = LaunchTesting::SampleLaunch;
using Scripts::Missions::MissionPopupItem;
using Scripts::Missions::MissionPopupItemUpdateReason;
using Scripts::Missions::MissionsPopupController;
using Scripts::Missions::MissionType;

MissionPopupItem* RowOf(MissionsPopupController& popup, MissionType kind) {
  for (auto* row : popup.Rows())
    if (row->CurrentMission()->MissionConfigurationId() == static_cast<int32_t>(kind)) return row;
  return nullptr;
}

/// The level shown won with three points.
void WinLevel(Launch& launch) {
  for (int i = 0; i < 3; ++i) launch.TapServed("Game/IncreaseScoreWithoutAdButton");
  launch.Tap("Game/EndGame");
}

/// Past the consent and a level won, back home with the popup the home screen asks for left as it comes.
void HomeAsIs(Launch& launch) {
  launch.Consent();
  WinLevel(launch);
  ASSERT_TRUE(launch.Reaches("EndGameMenu"));
  launch.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(launch.Reaches("SplashMenu", 4000, true));
}

/// Until `menu` is the open menu (an arrival the launch's report may already hold from before).
bool Opens(Launch& launch, ::Transitions::MenuType menu) {
  auto menus = launch.Scene()->Resolve<::Transitions::ICurrentMenuStateController>();
  return launch.bed.RunUntil([&] { return menus->CurrentMenuState().Value().IsOpen(menu); }, 4000);
}

/// Live coins under the foreground's root.
size_t FlyingCoins(Launch& launch) {
  size_t count = 0;
  for (const auto& child : launch.Object<engine::scene::RectTransform>("Foreground/Root").GetGameObject().Children())
    if (!child->IsDestroyed() && child->ActiveInHierarchy()) ++count;
  return count;
}

TEST(SampleMissionsPopup, ArrivingHomeWithAFinishedMissionOpensThePopupWhoseCoinsRaiseTheCounter) {
  Launch launch;
  int arrivals = 0;
  auto increments = launch.bed.RunUntil([&] { return launch.Scene() != nullptr; }, 4000)
                        ? launch.Scene()->Resolve<Currencies::IIncrementSoftCurrencyAnimationStream>()
                        : nullptr;
  ASSERT_TRUE(increments);
  auto heard = increments->Subscribe([&](const Currencies::IncrementSoftCurrencySignal&) { ++arrivals; });
  HomeAsIs(launch);
  const int32_t before = launch.Diamonds();
  auto popup = launch.Scene()->Resolve<MissionsPopupController>();

  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Opened)) << "asked by the home screen itself";
  const auto rows = popup->Rows();
  ASSERT_EQ(rows.size(), 3u) << "one row per running mission";
  auto* connect = RowOf(*popup, MissionType::ConnectToGame);
  auto* levels = RowOf(*popup, MissionType::CompletedLevels);
  ASSERT_TRUE(connect && levels);
  EXPECT_EQ(connect->LastTrigger(), "InProgressInstant") << "completed while the popup was closed: its progress plays first";
  EXPECT_EQ(levels->CurrentMission()->CompletedSteps(), 1);
  EXPECT_FLOAT_EQ(levels->BarProgress(), 0.0f) << "shown at what the player last saw";
  for (const auto* row : rows) {
    const auto& mission = *row->CurrentMission();
    const std::string steps = std::to_string(mission.TotalSteps());
    switch (static_cast<MissionType>(mission.MissionConfigurationId())) {
      case MissionType::ConnectToGame: EXPECT_EQ(row->missionText->GetText(), "Come into the game"); break;
      case MissionType::CompletedLevels: EXPECT_EQ(row->missionText->GetText(), "Complete " + steps + " levels"); break;
      case MissionType::ShowInGameAd: EXPECT_EQ(row->missionText->GetText(), "Watch " + steps + " videos"); break;
    }
  }

  ASSERT_TRUE(launch.bed.RunUntil([&] { return connect->CurrentMission()->Collected(); }, 600))
      << "the bar plays, the row completes and the reward is collected";
  EXPECT_EQ(connect->LastTrigger(), "Complete");
  EXPECT_EQ(launch.Diamonds(), before + 10);
  EXPECT_EQ(connect->timelineConfig->NbElems, 10) << "a reward of 10 flies as 10 coins";
  ASSERT_TRUE(launch.bed.RunUntil([&] { return FlyingCoins(launch) > 0; }, 60)) << "the coins leave the row";
  EXPECT_EQ(FlyingCoins(launch), 10u);
  auto& icon = launch.Object<engine::scene::RectTransform>("SplashMenu/SoftCurrencyIcon");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return icon.LocalScale().x > 1.05f; }, 300)) << "the counter's coin bounces as they land";
  ASSERT_TRUE(launch.bed.RunUntil([&] { return arrivals == 10; }, 300)) << "each coin's landing reaches the counter";
  ASSERT_TRUE(launch.bed.RunUntil([&] { return FlyingCoins(launch) == 0; }, 120)) << "the landed coins go";
  EXPECT_EQ(popup->RunningCoinFlights(), 1u);
  launch.bed.RunFrames(120);
  EXPECT_EQ(launch.Object<engine::scene::Text>("GameMenuSoftCurrencyText").GetText(), std::to_string(before + 10))
      << "the counter has climbed to the new balance";
  EXPECT_NEAR(icon.LocalScale().x, 1.0f, 1e-4f) << "back at its own scale after ten bounces";
  EXPECT_NEAR(icon.LocalScale().y, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(levels->BarProgress(), levels->CurrentMission()->GetProgression()) << "the lagging bar played to its mission";
  EXPECT_EQ(levels->LastTrigger(), "InProgressInstant");

  launch.Tap("MissionPopup/OKButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Closed));
  EXPECT_TRUE(popup->Rows().empty()) << "the rows go back to the pool";
  EXPECT_EQ(popup->RunningCoinFlights(), 0u);
  launch.bed.RunFrames(60);  // the grey layer fades out and stops taking the taps

  // The middle of the counter is its button too.
  launch.Tap("SplashMenu/CurrencyButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Opened));
  ASSERT_EQ(popup->Rows().size(), 3u);
  EXPECT_EQ(RowOf(*popup, MissionType::ConnectToGame)->LastTrigger(), "CompleteInstant");
  launch.bed.RunFrames(200);
  EXPECT_EQ(launch.Diamonds(), before + 10) << "collected once";
  EXPECT_EQ(arrivals, 10);
  auto& close = launch.Object<engine::scene::Button>("Popup/CloseButton");
  ASSERT_TRUE(close.GetGameObject().ActiveInHierarchy());
  launch.Tap(close);
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Closed));
  launch.bed.RunFrames(60);

  // The back key closes the popup and only the popup: the home screen's quit question does not follow it.
  launch.Tap("SplashMenu/CurrencyButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Opened));
  engine::scene::testkit::InputSimulator(launch.bed).Back();
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Closed));
  launch.bed.RunFrames(120);
  EXPECT_EQ(launch.Popup().TransitionState, PopupTransitionState::Closed) << "no quit question after it";

  // Nothing new: home asks for nothing more.
  launch.TapServed("SplashMenu/OptionMenuButton");
  ASSERT_TRUE(Opens(launch, ::Transitions::MenuType::OptionMenu));
  launch.bed.RunFrames(60);
  launch.Tap("OptionsMenu/HomeButton");
  ASSERT_TRUE(Opens(launch, ::Transitions::MenuType::SplashMenu));
  launch.bed.RunFrames(30);
  EXPECT_EQ(launch.Popup().TransitionState, PopupTransitionState::Closed) << "no news, no popup";
  heard.Dispose();
}

TEST(SampleMissionsPopup, AfterALevelWonOnlyTheLevelsRowPlaysItsBarAndClosingWhileTheBarsWaitRunsTheirCalls) {
  Launch launch;
  launch.Home();  // the first popup watched and closed
  auto popup = launch.Scene()->Resolve<MissionsPopupController>();
  launch.TapServed("SplashMenu/PlayButton");
  ASSERT_TRUE(Opens(launch, ::Transitions::MenuType::InGameMenu));
  launch.bed.RunFrames(60);
  WinLevel(launch);
  ASSERT_TRUE(Opens(launch, ::Transitions::MenuType::EndGameMenu));
  launch.bed.RunFrames(60);
  launch.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Opened, 4000)) << "the level moved a mission: home asks again";
  auto* levels = RowOf(*popup, MissionType::CompletedLevels);
  auto* ads = RowOf(*popup, MissionType::ShowInGameAd);
  ASSERT_TRUE(levels && ads);
  // The first level (lost) moved nothing; this one, won, one step.
  ASSERT_EQ(levels->CurrentMission()->DisplayedCompletedSteps(), 0);
  ASSERT_EQ(levels->CurrentMission()->CompletedSteps(), 1);
  const float from = 0;
  const float to = levels->CurrentMission()->GetProgression();
  EXPECT_NEAR(levels->BarProgress(), from, 1e-4f);
  // The rows wait their turn (from 1 s, half a second apart); the lagging one then moves for a while.
  ASSERT_TRUE(launch.bed.RunUntil([&] { return levels->BarProgress() > from + 1e-4f; }, 300));
  EXPECT_LT(levels->BarProgress(), to) << "animated, not set";
  EXPECT_FLOAT_EQ(ads->BarProgress(), 0.0f) << "a row without progress has nothing to play";
  ASSERT_TRUE(launch.bed.RunUntil([&] { return levels->CurrentMission()->DisplayedCompletedSteps() == 1; }, 300));
  EXPECT_EQ(levels->LastTrigger(), "InProgressInstant");
  launch.Tap("MissionPopup/OKButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Closed));
  launch.bed.RunFrames(60);

  // Opened by the counter and closed at once: the rows' waiting calls run before they go back to the pool.
  launch.Tap("SplashMenu/CurrencyButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Opened, 50)) << "open before the first row's turn";
  int played = 0;
  std::vector<engine::rx::Disposable> listening;
  for (auto* row : popup->Rows()) {
    listening.push_back(row->OnUpdate().Subscribe([&](const Scripts::Missions::MissionPopupItemUpdateSignal& signal) {
      if (signal.Reason == MissionPopupItemUpdateReason::ProgressBarAnimationComplete) ++played;
    }));
  }
  EXPECT_EQ(played, 0);
  launch.Tap("MissionPopup/OKButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Closed));
  EXPECT_EQ(played, 3) << "each row played at once, having nothing new to show";
  EXPECT_TRUE(popup->Rows().empty());
  for (auto& subscription : listening) subscription.Dispose();
}

TEST(SampleMissionsPopup, TheTimeLeftReadsHoursMinutesAndSecondsOrThatNoMissionsRun) {
  Launch launch;
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Scene() != nullptr; }, 4000));
  auto popup = launch.Scene()->Resolve<MissionsPopupController>();
  auto missions = launch.Scene()->Resolve<Scripts::Missions::MissionsEngine>();
  ASSERT_FALSE(missions->RunningMissions().Value().HasValue()) << "before the start-up chain's missions step";
  EXPECT_EQ(popup->RemainingTime(), "*No missions for now*");

  launch.Consent();
  ASSERT_TRUE(launch.bed.RunUntil([&] { return missions->RunningMissions().Value().HasValue(); }, 4000));
  auto clocks = launch.Scene()->Resolve<engine::core::Clocks>();
  const int64_t nowTicks = engine::core::DateTime::FromUnixMs(clocks->LocalNowMs(), engine::core::DateTimeKind::Local).Ticks();
  const int64_t leftMs = (missions->RunningMissions().Value().Value()->EndTime.Ticks() - nowTicks) / 10000;
  const int64_t wantedMs = ((9 * 60 + 5) * 60 + 7) * 1000;
  launch.bed.SystemClock().AdvanceMs(leftMs - wantedMs);
  const std::string text = popup->RemainingTime();
  EXPECT_NE(text.find("09:05:07"), std::string::npos) << text;
  EXPECT_EQ(text.find("{0}"), std::string::npos) << "the parameter is filled: " << text;
}

TEST(SampleMissionsPopup, AtMostThirtyCoinsFlyForAReward) {
  struct Case {
    int32_t reward, coins;
  };
  for (const Case& c : {Case{45, 30}, Case{10, 10}, Case{30, 30}, Case{100, 30}, Case{0, 0}})
    EXPECT_EQ(MissionsPopupController::CoinsFor(c.reward), c.coins) << c.reward;
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::MissionsTests
