// The sample's attribution, analytics tagging, application counters and
// rewardables on its real composition: their start-up steps are answered by
// their own services, the attribution starts with the sample's token and
// tracks its first load, the levels started are counted, and the daily
// reward's timed rewards are built and kept by the sample's registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/device_services/application_counters.h"
#include "sample/app/sample_launch_test_kit.h"
#include "sample/features/daily_reward/sample_daily_reward.h"
#include "sample/features/rewardables/sample_rewardables.h"
#include "shared/startup/startup_signals.h"
#include "telemetry/attribution/adjust.h"
#include "telemetry/tagging/firebase_tags.h"

namespace SampleGame::Scripts::Root::TelemetryTests {
namespace {

using Launch = LaunchTesting::SampleLaunch;
using Source = Levels::RewardedAdSourceType;

// Each test launches its own sample, resolves services from the live scene by interface, and casts
// them down to the concrete type it expects. A cast gives null when the composition has bound
// something else, so the cast itself checks the wiring. The first test then reads what the
// recording SDK doubles saw during start-up and follows a stored counter through two levels. The
// second builds rewards through the registry, grants one through the daily reward's consumption
// stream, and looks for it in the controller of current values.
TEST(SampleTelemetryRows, AttributionAndTaggingAnswerTheirOwnStepsAndTheLevelsStartedAreCounted) {
  Launch launch;
  launch.Consent();
  auto scene = launch.Scene();
  EXPECT_TRUE(std::dynamic_pointer_cast<Common::Adjust::AdjustInitializationController>(
      scene->Resolve<Common::IObservable<::Startup::AdjustInitializedInfo>>()))
      << "the attribution step is the attribution's own";
  using Tagging = Common::FirebaseTag::CustomUserPropertyController<Levels::LevelConfigData, float>;
  EXPECT_TRUE(std::dynamic_pointer_cast<Tagging>(scene->Resolve<Common::IObservable<::Startup::FirebaseTagInitializedInfo>>()))
      << "the tagging step is the tagging's own";

  auto attribution = std::dynamic_pointer_cast<engine::sdk::RecordingAttribution>(scene->Resolve<engine::sdk::IAttribution>());
  ASSERT_TRUE(attribution);
  // Exactly one start is required before the first entry is read: a second start fails here, and
  // an empty list stops the test instead of being indexed.
  ASSERT_EQ(attribution->Starts().size(), 1u);
  EXPECT_EQ(attribution->Starts()[0].appToken, "velmora-sample-desktop");
  EXPECT_EQ(attribution->EventsWithToken("first_load").size(), 1u);
  auto analytics = std::dynamic_pointer_cast<engine::sdk::RecordingAnalytics>(scene->Resolve<engine::sdk::IAnalytics>());
  ASSERT_TRUE(analytics);
  EXPECT_GE(analytics->DependencyChecks(), 1u) << "the tagging step ran the analytics' check";
  EXPECT_EQ(scene->Resolve<Common::FirebaseTag::IGetFirebaseRewardedTagInfoForAdService<Source>>()->GetRewardedVideoTagFromSourceType(
                Source::InGameHint),
            "InGameHint");

  using Started = Common::Application::TotalGameStartedCountController<Levels::LevelConfigData, float>;
  // The default of 0 makes a key that was never written fail this check, so a pass means the count
  // of 1 was really stored.
  EXPECT_EQ(launch.bed.Preferences()->GetInt(Started::TOTAL_GAME_STARTED_COUNT_KEY, 0), 1) << "the first level";
  for (int i = 0; i < 3; ++i) launch.TapServed("Game/IncreaseScoreWithoutAdButton");
  launch.Tap("Game/EndGame");
  ASSERT_TRUE(launch.Reaches("EndGameMenu"));
  launch.Tap("EndGameMenu/NextLevelButton");
  // The count is polled because the next level starts some time after the tap. The match is exact:
  // a level counted twice would go from 1 to 3 and never satisfy it.
  EXPECT_TRUE(launch.bed.RunUntil([&] { return launch.bed.Preferences()->GetInt(Started::TOTAL_GAME_STARTED_COUNT_KEY, 0) == 2; }, 2000))
      << "the next level";
}

TEST(SampleRewardablesRow, TheDailyRewardsTimedRewardsAreBuiltNamedAndKept) {
  Launch launch;
  launch.Home();
  auto scene = launch.Scene();
  const auto table = scene->Resolve<DailyReward::DailyRewardConfigurationController>()->Configuration().Value();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->RewardsAndWeights.size(), 7u) << "the bonus discount and the free product are built too";

  auto registry = scene->Resolve<::Rewardables::IRewardablesController>();
  EXPECT_TRUE(registry->GetRewardable(1, R"({"ct":1,"ca":5})").HasValue()) << "the currencies' factory is in the registry";
  // The payload can be followed into the name below: "bda" 50 becomes "50% off" and "bdd" 1
  // becomes "1 h".
  const auto discount = registry->GetRewardable(2, R"({"bdd":1,"bda":50})");
  ASSERT_TRUE(discount.HasValue());
  EXPECT_EQ(registry->GetRewardableName(*discount.Value()), "50% off the shop for 1 h");

  auto timed = scene->Resolve<Rewardables::IRewardablesCurrentValueController>();
  // No discount may be running yet, otherwise the check after the grant would prove nothing.
  EXPECT_FALSE(timed->CurrentBonusDiscount().Value());
  auto consumption = std::dynamic_pointer_cast<DailyReward::DailyRewardConsumption>(
      scene->Resolve<Lettora::Scripts::Runtime::DailyReward::ISingleDailyRewardConsumedStream>());
  ASSERT_TRUE(consumption);
  // The discount goes to the consumption alone, never to the timed controller. The checks below
  // follow without running the launch any further, so both the current value and the file must be
  // in place when this call returns.
  consumption->Granted(discount.Value());
  ASSERT_TRUE(timed->CurrentBonusDiscount().Value());
  EXPECT_EQ(timed->CurrentBonusDiscount().Value()->DiscountAmount(), 50);
  EXPECT_TRUE(std::filesystem::exists(launch.bed.DataFolder() / "rewardables.json"));
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::TelemetryTests
