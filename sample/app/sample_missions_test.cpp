// The sample's missions popup on its real composition: the home screen's
// Diamonds counter opens it with one row per running mission, each under the
// sample's own title; the mission of coming into the game, complete from the
// start, plays its bar, turns to its completed look and is collected once,
// its Diamonds credited once, also when the popup opens again; the OK button
// closes it.

#include <gtest/gtest.h>

#include <string>

#include "sample/app/sample_launch_test_kit.h"
#include "sample/features/missions/missions_popup.h"

namespace SampleGame::Scripts::Root::MissionsTests {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using Launch = LaunchTesting::SampleLaunch;
using Scripts::Missions::MissionType;

TEST(SampleMissionsPopup, AMissionCompletedIsCollectedOnceAndTheOkButtonCloses) {
  Launch launch;
  launch.Home();
  const int32_t before = launch.Diamonds();
  auto popup = launch.Scene()->Resolve<Scripts::Missions::MissionsPopupController>();

  launch.Tap("SplashMenu/CurrencyButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Opened));
  EXPECT_TRUE(launch.Object<engine::scene::GameObject>("Popup/Missions/Root").ActiveInHierarchy());
  const auto rows = popup->Rows();
  ASSERT_EQ(rows.size(), 3u) << "one row per running mission";
  auto* connect = rows[0];
  ASSERT_EQ(connect->CurrentMission()->MissionConfigurationId(), static_cast<int32_t>(MissionType::ConnectToGame));
  EXPECT_EQ(connect->LastTrigger(), "InProgressInstant");
  EXPECT_NE(launch.Object<Scripts::Missions::MissionsPopupExposer>("Popup/Missions").RemainingTimeText->GetText().find(":"), std::string::npos);
  // The sample's own titles, one per kind, with the mission's steps.
  for (const auto* row : rows) {
    const auto& mission = *row->CurrentMission();
    const std::string steps = std::to_string(mission.TotalSteps());
    switch (static_cast<MissionType>(mission.MissionConfigurationId())) {
      case MissionType::ConnectToGame: EXPECT_EQ(row->missionText->GetText(), "Come into the game"); break;
      case MissionType::CompletedLevels: EXPECT_EQ(row->missionText->GetText(), "Complete " + steps + " levels"); break;
      case MissionType::ShowInGameAd: EXPECT_EQ(row->missionText->GetText(), "Watch " + steps + " videos"); break;
    }
  }

  ASSERT_TRUE(launch.bed.RunUntil([&] { return connect->CurrentMission() && connect->CurrentMission()->Collected(); }, 600))
      << "the bar plays, the row completes and the reward is collected";
  EXPECT_EQ(connect->LastTrigger(), "Complete");
  EXPECT_EQ(launch.Diamonds(), before + 10);
  EXPECT_FLOAT_EQ(connect->BarProgress(), 1.0f);
  EXPECT_EQ(rows[1]->LastTrigger(), "InProgressInstant") << "a mission without progress stays as it was";

  launch.Tap("MissionPopup/OKButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Closed));
  EXPECT_TRUE(popup->Rows().empty()) << "the rows go back to the pool";
  launch.bed.RunFrames(60);  // the grey layer fades out and stops taking the taps

  launch.Tap("SplashMenu/CurrencyButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Opened));
  ASSERT_EQ(popup->Rows().size(), 3u);
  EXPECT_EQ(popup->Rows()[0]->LastTrigger(), "CompleteInstant");
  launch.bed.RunFrames(200);
  EXPECT_EQ(launch.Diamonds(), before + 10) << "collected once";
  auto& close = launch.Object<engine::scene::Button>("Popup/CloseButton");
  ASSERT_TRUE(close.GetGameObject().ActiveInHierarchy());
  launch.Tap(close);
  ASSERT_TRUE(launch.PopupIs(PopupType::Missions, PopupTransitionState::Closed));
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::MissionsTests
