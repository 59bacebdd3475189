/*
 * Tests the reading of the reward lists, the choice of a list by the month's Sundays, and the
 * waiting, failing and cancelling of requests. The fixture supplies a loader that a test can fill,
 * fail or hold; Controller starts the load and Ask runs the bed until a request has its answer.
 * The last test reads the packaged asset itself and checks the rules its goals and weights must
 * keep.
 */
#include "services/leaderboards/season_rewards_configuration.h"

#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/data_paths.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "services/leaderboards/leaderboards_test_kit.h"

namespace season_rewards_configuration_test {
namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard;
using engine::core::DateTime;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;

// The second list for four Sundays, with goal 999, is there to be passed over. Type 77 is one the
// test factory doesn't accept, so its entry must come back with a null reward.
constexpr const char* kTwoConfigs = R"({"configs":[
  {"weekCount":4,"steps":[{"goal":50,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":50}},"pc":70},{"rw":{"rt":77,"rc":{}},"pc":30}]},
                          {"goal":100,"rws":[{"rw":{"rt":8,"rc":{"a":2}},"pc":1}]}]},
  {"weekCount":5,"steps":[{"goal":500,"rws":[]}]},
  {"weekCount":4,"steps":[{"goal":999,"rws":[]}]}]})";

class SeasonRewardsTest : public ::testing::Test {
 protected:
  SeasonRewardsTest() { bed.Log(); }
  // A null text stores nothing, which leaves in force a failure the caller has set on the loader.
  // Holds and failures must be set before this call, because Initialize starts the load.
  std::shared_ptr<LeaderboardConfigurationsController> Controller(const char* text) {
    if (text) assets->Put(LeaderboardConfigurationsController::kAssetKey, text);
    auto controller = std::make_shared<LeaderboardConfigurationsController>(assets, rewardables);
    controller->Initialize();
    return controller;
  }
  // Suits requests that end in a result or an error value. Result() rethrows, so tests that expect
  // an exception hold the task themselves.
  SingleSeasonRewardsResult Ask(LeaderboardConfigurationsController& controller, DateTime month,
                                CancellationToken token = CancellationToken::None()) {
    auto task = controller.GetSeasonRewardsConfiguration(month, token);
    EXPECT_TRUE(bed.RunUntil([&] { return task.IsCompleted(); }, 20));
    return std::move(task).Result();
  }

  engine::testing::TestBed bed;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<Lettora::Scripts::Runtime::Leaderboard::test_kit::StepRewardables> rewardables = std::make_shared<Lettora::Scripts::Runtime::Leaderboard::test_kit::StepRewardables>();
};

struct MonthCase {
  int year, month, sundays;
};

// The cases pair month lengths with starting weekdays: 30 days starting on a Saturday have Sundays
// on 2, 9, 16, 23 and 30, while the same length starting on a Wednesday has only four.
TEST(SeasonRewardsMonth, CountsTheSundaysOfTheWholeCalendarMonth) {
  const MonthCase cases[] = {
      {2026, 3, 5},   // starts on a Sunday, 31 days
      {2026, 8, 5},   // starts on a Saturday, 31 days
      {2026, 5, 5},   // starts on a Friday, 31 days: Sundays 3 .. 31
      {2026, 2, 4},   // February of a common year starting on a Sunday
      {2024, 6, 5},   // 30 days starting on a Saturday
      {2026, 11, 5},  // 30 days starting on a Sunday
      {2026, 4, 4},   // 30 days starting on a Wednesday
      {2028, 2, 4},   // leap February starting on a Tuesday
  };
  for (const MonthCase& c : cases) {
    // The day and the late hour must make no difference. 28 is the last day that exists in every
    // month, February included.
    for (const int day : {1, 15, 28}) {
      EXPECT_EQ(CountSundaysInMonth(DateTime(c.year, c.month, day, 23, 59)), c.sundays) << c.year << "-" << c.month << "-" << day;
    }
  }
}

TEST_F(SeasonRewardsTest, ReadsEveryEntryInFileOrderAndTheFirstListOfTheMonthLengthWins) {
  auto controller = Controller(kTwoConfigs);
  const auto four = Ask(*controller, DateTime(2026, 4, 15));
  ASSERT_TRUE(four.IsOk()) << four.UnsafeGetErr();
  const auto& steps = four.UnsafeUnwrap().Steps;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Goal, 50);
  ASSERT_EQ(steps[0].Rewards.size(), 2u) << "an entry no factory reads is kept";
  // The cast shows that the stored type and its content reached the factory: the amount 50 comes
  // from "ca" in the first entry.
  const auto* coins = dynamic_cast<const Lettora::Scripts::Runtime::Leaderboard::test_kit::TestCurrency*>(steps[0].Rewards[0].Reward.get());
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->amount, 50);
  EXPECT_EQ(steps[0].Rewards[0].Percent, 70);
  EXPECT_EQ(steps[0].Rewards[1].Reward, nullptr);
  EXPECT_EQ(steps[0].Rewards[1].Percent, 30);
  EXPECT_EQ(four.UnsafeUnwrap().MaxGoal(), 100);
  // March 2026 has five Sundays, so the same loaded asset now answers with the list whose only
  // goal is 500.
  EXPECT_EQ(Ask(*controller, DateTime(2026, 3, 2)).UnsafeUnwrap().Steps[0].Goal, 500);
  // The controller keeps the parsed lists, not the asset, so the handle must have been given back
  // by now.
  EXPECT_TRUE(assets->AllReleased());
}

// The asset is readable but lists only four Sundays, while March 2026 has five. That is raised as
// an exception, unlike a load error, which comes back as an Err value.
TEST_F(SeasonRewardsTest, AMonthWithoutItsListRaisesTheNamedError) {
  auto controller = Controller(R"({"configs":[{"weekCount":4,"steps":[{"goal":1,"rws":[]}]}]})");
  auto task = controller->GetSeasonRewardsConfiguration(DateTime(2026, 3, 10), CancellationToken::None());
  ASSERT_TRUE(bed.RunUntil([&] { return task.IsCompleted(); }, 20));
  try {
    (void)std::move(task).Result();
    FAIL() << "no list for five Sundays";
  } catch (const SeasonRewardsConfigurationNotFound& error) {
    EXPECT_STREQ(error.what(), "We can't find a configuration for 5 weekend.");
  }
}

TEST_F(SeasonRewardsTest, AFailedOrDamagedAssetAnswersItsErrorToEveryRequest) {
  // In turn: a failed load, a list without "steps", text that isn't JSON, and an object without
  // "configs".
  for (const char* text : {static_cast<const char*>(nullptr), "{\"configs\":[{\"weekCount\":4}]}", "{not json", "{}"}) {
    // A new loader for each round keeps the failure set in the first one from reaching the texts
    // that follow.
    assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
    if (!text) assets->FailWith(LeaderboardConfigurationsController::kAssetKey, "missing");
    auto controller = Controller(text);
    // The second request is answered from the stored error, which must not be used up by the
    // first.
    for (int i = 0; i < 2; ++i) {
      const auto answer = Ask(*controller, DateTime(2026, 4, 1));
      ASSERT_TRUE(answer.IsErr()) << (text ? text : "failed load");
      EXPECT_FALSE(answer.UnsafeGetErr().empty());
    }
    ASSERT_TRUE(controller->ConfigurationResult().has_value());
  }
}

// Two requests wait on the same held load, but only one has a token that can be cancelled.
// Cancelling it must leave the other waiting until the load completes.
TEST_F(SeasonRewardsTest, ARequestBeforeTheLoadWaitsAndACancelledOneEndsCancelled) {
  assets->Hold(LeaderboardConfigurationsController::kAssetKey);
  auto controller = Controller(kTwoConfigs);
  auto waiting = controller->GetSeasonRewardsConfiguration(DateTime(2026, 4, 1), CancellationToken::None());
  CancellationTokenSource source;
  auto cancelled = controller->GetSeasonRewardsConfiguration(DateTime(2026, 4, 1), source.Token());
  bed.RunFrames(5);
  EXPECT_FALSE(waiting.IsCompleted());
  EXPECT_FALSE(controller->ConfigurationResult().has_value());
  source.Cancel();
  // The wait notices the cancellation only as the loop runs, so a few frames pass before the task
  // is checked.
  bed.RunFrames(2);
  ASSERT_TRUE(cancelled.IsCompleted());
  EXPECT_THROW((void)std::move(cancelled).Result(), engine::tasks::OperationCanceledException);
  assets->Complete(LeaderboardConfigurationsController::kAssetKey);
  ASSERT_TRUE(bed.RunUntil([&] { return waiting.IsCompleted(); }, 20));
  EXPECT_TRUE(std::move(waiting).Result().IsOk());
}

TEST(ShippedSeasonRewards, EveryMonthLengthHasRisingGoalsWithGivableRewards) {
  std::ifstream file(engine::io::SourceAssetsFolder() / "config" / "LeaderboardSeasonRewardsConfig.json");
  ASSERT_TRUE(file) << "the packaged asset";
  std::stringstream text;
  text << file.rdbuf();
  Lettora::Scripts::Runtime::Leaderboard::test_kit::StepRewardables rewardables;
  const auto read = ReadSeasonRewardsConfigurations(text.str(), rewardables);
  // A month of 28 to 31 days has four or five Sundays, so these two lists serve every month.
  for (const int32_t weeks : {4, 5}) {
    const auto found = std::find_if(read.Configurations.begin(), read.Configurations.end(),
                                    [weeks](const auto& c) { return c.WeekCount == weeks; });
    ASSERT_NE(found, read.Configurations.end()) << weeks;
    // Starting from 0 also requires the first goal to be positive.
    int32_t previous = 0;
    for (const auto& step : found->Steps) {
      EXPECT_GT(step.Goal, previous) << "the bar's reset takes goals as rising";
      previous = step.Goal;
      for (const auto& reward : step.Rewards) {
        EXPECT_NE(reward.Reward, nullptr) << step.Goal;
        // Weight 0 would keep the reward out of its step's draw, so a packaged entry must weigh at
        // least 1.
        EXPECT_GT(reward.Percent, 0) << step.Goal;
      }
    }
  }
}

}  // namespace
}  // namespace season_rewards_configuration_test
