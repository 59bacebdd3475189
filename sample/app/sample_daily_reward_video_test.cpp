// The sample's daily reward with its second box: past the fifth level the
// home screen offers the day's box; once it is open, its Video button plays a
// test rewarded ad, whose end opens the list's next box, granted as it shows
// and ended at its tap (the visit counted once, the popup closed); a video
// closed before its end closes the popup with no second box.

#include <gtest/gtest.h>

#include <string>

#include "engine/sdk/ad_mediation.h"
#include "sample/app/sample_launch_test_kit.h"
#include "sample/features/daily_reward/sample_daily_reward.h"

namespace SampleGame::Scripts::Root::DailyRewardVideoTests {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using Launch = LaunchTesting::SampleLaunch;
using Box = DailyReward::DailyRewardPopupController;

/// Five levels won, then home, where the day's box opens by itself and is tapped open.
void ToTheOpenedBox(Launch& launch) {
  launch.Consent();
  LaunchTesting::WinFiveLevels(launch);
  if (::testing::Test::HasFatalFailure()) return;
  launch.Tap("EndGameMenu/HomeButton");
  ASSERT_TRUE(launch.Reaches("SplashMenu"));
  ASSERT_TRUE(launch.PopupIs(PopupType::DailyReward, PopupTransitionState::Opened));
  auto& view = launch.Object<DailyReward::DailyRewardPopupExposer>("Popup/DailyReward");
  launch.Tap(*view.BoxButton.Get());
  ASSERT_TRUE(view.AdButton->GetGameObject().ActiveSelf()) << "the video is offered with OK";
}

engine::sdk::TestAdNetwork& Network(Launch& launch) {
  return dynamic_cast<engine::sdk::TestAdNetwork&>(*launch.Scene()->Resolve<engine::sdk::IAdMediation>());
}
int32_t Rewards(Launch& launch) { return LaunchTesting::DailyRewardsHeld(*launch.Scene()); }

TEST(SampleDailyRewardVideo, AWatchedVideoOpensASecondBoxGrantedAsItShowsAndItsTapEndsTheVisit) {
  Launch launch;
  ToTheOpenedBox(launch);
  auto box = launch.Scene()->Resolve<Box>();
  auto& view = launch.Object<DailyReward::DailyRewardPopupExposer>("Popup/DailyReward");
  const int32_t afterFirst = Rewards(launch);
  ASSERT_TRUE(launch.bed.RunUntil([&] {
    return launch.Scene()->Resolve<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController>()->IsRewardedVideoReady().Value();
  }, 600));
  launch.Tap(*view.AdButton.Get());
  EXPECT_EQ(box->CurrentState(), Box::State::WaitingForVideo);
  ASSERT_TRUE(launch.bed.RunUntil([&] { return box->CurrentState() == Box::State::BoxShown; }, 1200)) << "the video's end opens the next box";
  EXPECT_EQ(box->RewardIndex(), 1);
  EXPECT_GT(Rewards(launch), afterFirst) << "granted as it shows";
  EXPECT_EQ(launch.Popup().CustomInfo, PopupType::DailyReward);
  EXPECT_FALSE(view.AdButton->GetGameObject().ActiveSelf()) << "no third box";
  launch.bed.RunFrames(30);  // the advert's click guard goes with its last frames
  launch.Tap(*view.BoxButton.Get());
  EXPECT_EQ(box->CurrentState(), Box::State::Collected);
  ASSERT_TRUE(launch.PopupIs(PopupType::DailyReward, PopupTransitionState::Closed));
  EXPECT_EQ(launch.bed.Preferences()->GetInt("DailyReward_ConsumedCount", 0), 1);
}

TEST(SampleDailyRewardVideo, AVideoClosedBeforeItsEndClosesThePopupWithoutASecondBox) {
  Launch launch;
  ToTheOpenedBox(launch);
  auto box = launch.Scene()->Resolve<Box>();
  auto& view = launch.Object<DailyReward::DailyRewardPopupExposer>("Popup/DailyReward");
  const int32_t afterFirst = Rewards(launch);
  ASSERT_TRUE(launch.bed.RunUntil([&] {
    return launch.Scene()->Resolve<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController>()->IsRewardedVideoReady().Value();
  }, 600));
  Network(launch).SetPlayerCloses(true);
  launch.Tap(*view.AdButton.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return Network(launch).Card().has_value(); }, 60));
  launch.bed.RunFrames(30);
  Network(launch).CloseCard();
  ASSERT_TRUE(launch.PopupIs(PopupType::DailyReward, PopupTransitionState::Closed, 900));
  EXPECT_EQ(Rewards(launch), afterFirst);
  EXPECT_EQ(box->RewardIndex(), 0);
  EXPECT_EQ(launch.bed.Preferences()->GetInt("DailyReward_ConsumedCount", 0), 0) << "the visit did not end";
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::DailyRewardVideoTests
