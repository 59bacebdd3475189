/*
 * Checks how prestige points turn into rewards and how a new season resets them, with test-kit
 * objects in place of balances, avatars and the asset loader. The fixture loads one fixed step
 * list, Prepare selects the season's steps from it, and GainCrossedSteps then pays out the goals
 * between two balances. Results are read from the returned steps and from the transaction log in
 * balances, which tests clear between checks. Prepare has to come before a gain, because without
 * prepared steps a gain wins nothing.
 */
#include "services/leaderboards/prestige_points.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/testing/platform_test_kit.h"
#include "services/leaderboards/leaderboards_test_kit.h"

namespace prestige_points_test {
namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard;
namespace kit = Lettora::Scripts::Runtime::Leaderboard::test_kit;
using Lettora::Scripts::Runtime::Currencies::CurrencyType;
using Lettora::Scripts::Runtime::Currencies::CurrencyUpdateReason;
using engine::core::DateTime;
using engine::tasks::CancellationToken;

// The amount is spliced between two raw strings, so Coins(3) ends in "ca":3}},"pc":1}. Being the
// sole entry of its step with weight 1, it wins whatever the draw gives, and the amount paid tells
// which step was granted.
std::string Coins(int amount) { return R"({"rw":{"rt":1,"rc":{"ct":1,"ca":)" + std::to_string(amount) + R"(}},"pc":1})"; }

/// Goals 50, 100, 150, 200 in four-Sunday months, each giving its own coin amount; 
/// five-Sunday months hold the fallback cases.
const std::string kSteps = R"({"configs":[
  {"weekCount":4,"steps":[{"goal":50,"rws":[)" + Coins(1) + R"(]},{"goal":100,"rws":[)" + Coins(2) +
                           R"(]},{"goal":150,"rws":[)" + Coins(3) + R"(]},{"goal":200,"rws":[)" + Coins(4) + R"(]}]},
  {"weekCount":5,"steps":[
    {"goal":10,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":7}},"pc":0}]},
    {"goal":20,"rws":[{"rw":{"rt":8,"rc":{"a":2}},"pc":5},{"rw":{"rt":77,"rc":{}},"pc":5}]},
    {"goal":30,"rws":[{"rw":{"rt":10,"rc":{"a":1}},"pc":5}]},
    {"goal":40,"rws":[{"rw":{"rt":3,"rc":{}},"pc":0}]}]}]})";

// Start and end lie in the same month, so each day between them leads to the same list: April 2026
// has Sundays on 5, 12, 19 and 26, March 2026 on 1, 8, 15, 22 and 29.
const DateTime kAprilStart(2026, 4, 1);     // four Sundays in the middle month
const DateTime kAprilEnd(2026, 4, 29);
const DateTime kMarchStart(2026, 3, 1);     // five
const DateTime kMarchEnd(2026, 3, 29);

// Members are initialised in the order they are declared, so bed must stay first and prestige
// last: the loader needs the bed's loop, and prestige copies the pointers declared above it.
class PrestigeTest : public ::testing::Test {
 protected:
  // The asset is stored before Initialize, since that call starts the load.
  PrestigeTest() {
    bed.Log();
    localization->LoadFromString("en_US", "Key,en_US,fr_FR\nA,a,b\n");
    assets->Put(LeaderboardConfigurationsController::kAssetKey, kSteps);
    configurations->Initialize();
  }
  // Preparing waits for the configuration load, which moves on only while the bed runs. Result()
  // rethrows what the task threw, so an exception in the preparation ends the calling test.
  PreparedSeasonResult Prepare(int32_t seasonId, DateTime start = kAprilStart, DateTime end = kAprilEnd) {
    auto task = prestige->InitLeaderboardPrestigePointResult(seasonId, start, end, CancellationToken::None());
    EXPECT_TRUE(bed.RunUntil([&] { return task.IsCompleted(); }, 20));
    return std::move(task).Result();
  }
  std::vector<int32_t> Indices(const std::vector<LeaderboardWonStep>& won) {
    std::vector<int32_t> indices;
    for (const auto& step : won) indices.push_back(step.Index);
    return indices;
  }

  engine::testing::TestBed bed;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<LeaderboardConfigurationsController> configurations =
      std::make_shared<LeaderboardConfigurationsController>(assets, std::make_shared<kit::StepRewardables>());
  std::shared_ptr<kit::Balances> balances = std::make_shared<kit::Balances>();
  std::shared_ptr<kit::Avatars> avatars = std::make_shared<kit::Avatars>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<LeaderboardLastSeenSeasonService> lastSeen =
      std::make_shared<LeaderboardLastSeenSeasonService>(bed.Preferences(), localization);
  std::vector<int32_t> draws;  ///< the values of x handed out, in turn; 0 once spent
  // The same balances object fills two parts, so the points a test sets and the transactions it
  // checks share one place. The draw function reads draws through this at call time, which lets a
  // test choose its numbers after construction.
  std::shared_ptr<LeaderboardPrestigePoints> prestige = std::make_shared<LeaderboardPrestigePoints>(LeaderboardPrestigePoints::Parts{
      configurations, balances, balances, std::make_shared<kit::FallbackValues>(), lastSeen,
      std::make_shared<kit::CurrencyRewards>(), avatars, [this](int32_t below) {
        // The bound has to be positive: a step whose weights add up to nothing must be settled
        // without asking for a number.
        EXPECT_GT(below, 0);
        if (draws.empty()) return 0;
        const int32_t x = draws.front();
        draws.erase(draws.begin());
        return x;
      }});
};

struct CrossCase {
  int32_t before, after;
  std::vector<int32_t> won;
};

// A goal counts when before < goal <= after. From 50 to 100 this leaves out goal 50 and wins goal
// 100, index 1; from 200 to 400 nothing is left to win.
TEST_F(PrestigeTest, EachGoalInTheGainIsWonOnceInStepOrder) {
  const CrossCase cases[] = {
      {40, 160, {0, 1, 2}},  // the bar then counts to 50, 100, 150 and 160
      {50, 100, {1}},        // an old balance on a goal does not win it again, a new one on a goal wins it
      {49, 50, {0}},
      {60, 90, {}},
      {0, 1000, {0, 1, 2, 3}},
      {200, 400, {}},
  };
  ASSERT_TRUE(Prepare(1).IsOk());
  for (const CrossCase& c : cases) {
    // The cases share one prepared season and one log, so the log is emptied to hold this case's
    // payments alone.
    balances->log.clear();
    const auto won = prestige->GainCrossedSteps(c.before, c.after);
    ASSERT_TRUE(won.IsOk()) << won.UnsafeGetErr();
    EXPECT_EQ(Indices(won.UnsafeUnwrap()), c.won) << c.before << " -> " << c.after;
    std::vector<kit::Transaction> expected;
    // kSteps gives the step at index i exactly i + 1 coins, so 40 -> 160 must log 1, 2 and 3 in
    // that order.
    for (const int32_t index : c.won) expected.push_back({CurrencyType::Coins, CurrencyUpdateReason::EarnFromLeaderboard, index + 1});
    EXPECT_EQ(balances->log, expected);
  }
}

// Each of the four goals pays the fallback for a different reason, giving 25, 25, 25 and then 50
// for the largest goal. The 7 coins stored at goal 10 never show up, because weight 0 keeps that
// entry out of the draw.
TEST_F(PrestigeTest, StepsWithNothingGivableFallBackToCoinsAndTheLargestGoalToMore) {
  ASSERT_TRUE(Prepare(1, kMarchStart, kMarchEnd).IsOk());
  // Goal 10: weight 0 only. Goal 20: an avatar part (none left) and an unread entry. Goal 30: a trophy (none left).
  // Goal 40, the largest: weight 0 only.
  const auto won = prestige->GainCrossedSteps(0, 40);
  ASSERT_TRUE(won.IsOk()) << won.UnsafeGetErr();
  std::vector<kit::Transaction> fallbacks(3, {CurrencyType::Coins, CurrencyUpdateReason::EarnFromLeaderboard, 25});
  fallbacks.push_back({CurrencyType::Coins, CurrencyUpdateReason::EarnFromLeaderboard, 50});
  EXPECT_EQ(balances->log, fallbacks);
  EXPECT_EQ(Indices(won.UnsafeUnwrap()), (std::vector<int32_t>{0, 1, 2, 3}));

  balances->log.clear();
  // Called directly with weight 1, the entry does win the draw. A reward type the grant can't
  // handle is answered as an error, not replaced by fallback coins, and nothing is credited.
  const auto unknown = prestige->GainReward({{std::make_shared<Lettora::Scripts::Runtime::Rewardables::RewardableStopAds>(), 1}});
  ASSERT_TRUE(unknown.IsErr());
  EXPECT_NE(unknown.UnsafeGetErr().find("Unknown reward type in Leaderboard menu controller: 3"), std::string::npos);
  EXPECT_TRUE(balances->log.empty());
}

// The gain from 15 to 30 crosses goals 20 and 30 but not 10. Goal 20 takes two fragments (5 - 2 =
// 3 left) and goal 30 the one trophy, so no coins are paid.
TEST_F(PrestigeTest, FragmentRewardsDrawFromTheCollectionWhileItHasSome) {
  ASSERT_TRUE(Prepare(1, kMarchStart, kMarchEnd).IsOk());
  avatars->commonLeft = 5;
  avatars->trophyLeft = 1;
  const auto won = prestige->GainCrossedSteps(15, 30);
  ASSERT_TRUE(won.IsOk()) << won.UnsafeGetErr();
  ASSERT_EQ(won.UnsafeUnwrap().size(), 2u);
  EXPECT_EQ(won.UnsafeUnwrap()[0].Reward.rewardType, ::Rewardables::RewardableType::AvatarPart);
  EXPECT_EQ(won.UnsafeUnwrap()[0].Reward.avatarFragment.size(), 2u);
  EXPECT_EQ(won.UnsafeUnwrap()[1].Reward.rewardType, ::Rewardables::RewardableType::LeaderboardTrophy);
  EXPECT_EQ(avatars->commonLeft, 3);
  EXPECT_EQ(avatars->trophyLeft, 0);
  EXPECT_TRUE(balances->log.empty());

  // Five fragments are enough for the two that goal 20 asks for, so the draw is tried and its
  // error decides the outcome. Goal 10 is paid first with 25 fallback coins, and that payment
  // isn't rolled back.
  avatars->commonLeft = 5;
  avatars->failDraws = true;
  const auto failed = prestige->GainCrossedSteps(5, 20);
  ASSERT_TRUE(failed.IsErr()) << "the draw's error stops the grant";
  EXPECT_EQ(balances->log, (std::vector<kit::Transaction>{{CurrencyType::Coins, CurrencyUpdateReason::EarnFromLeaderboard, 25}}))
      << "the step before it stays credited";
}

// The comparison is inclusive. With weights 70 and 30, x from 0 to 70 gives the first entry, 71 of
// 100 values, and 71 to 99 gives the second. With 1 and 1, both x = 0 and x = 1 give the first.
TEST_F(PrestigeTest, TheDrawTakesTheFirstRunningWeightThatReachesX) {
  // Two objects of the same type, told apart by pointer, so the checks see which entry was drawn.
  const auto a = std::make_shared<Lettora::Scripts::Runtime::Rewardables::RewardableStopAds>();
  const auto b = std::make_shared<Lettora::Scripts::Runtime::Rewardables::RewardableStopAds>();
  for (const int32_t x : {0, 1}) {
    draws = {x};
    EXPECT_EQ(prestige->WeightedDraw({{a, 1}, {b, 1}}), a) << "x " << x;
  }
  int first = 0;
  for (int32_t x = 0; x < 100; ++x) {
    draws = {x};
    if (prestige->WeightedDraw({{a, 70}, {b, 30}}) == a) ++first;
  }
  EXPECT_EQ(first, 71);
  draws = {0};
  EXPECT_EQ(prestige->WeightedDraw({{b, 3}}), b);
  EXPECT_THROW(prestige->WeightedDraw({}), std::invalid_argument);
}

// The reset is booked as a change of minus the old balance, here -170, and ResetFrom reports that
// balance. The season id is remembered, so preparing season 7 again leaves the 60 points set in
// between and ResetFrom empty.
TEST_F(PrestigeTest, ANewSeasonPutsTheBalanceBackToZeroOnceAndSetsTheGauge) {
  EXPECT_EQ(prestige->GetMaxGauge(), 0) << "before any season";
  balances->Set(CurrencyType::PrestigePoints, 170);
  const auto first = Prepare(7);
  ASSERT_TRUE(first.IsOk());
  EXPECT_EQ(first.UnsafeUnwrap().ResetFrom, 170);
  EXPECT_EQ(balances->Of(CurrencyType::PrestigePoints), 0);
  EXPECT_EQ(balances->log, (std::vector<kit::Transaction>{
                               {CurrencyType::PrestigePoints, CurrencyUpdateReason::ResetAfterSeasonChange, -170}}));
  EXPECT_EQ(lastSeen->LastSeenPeriodId(), 7);
  EXPECT_EQ(prestige->GetMaxGauge(), 200);

  balances->Set(CurrencyType::PrestigePoints, 60);
  const auto again = Prepare(7);
  ASSERT_TRUE(again.IsOk());
  EXPECT_FALSE(again.UnsafeUnwrap().ResetFrom.has_value());
  EXPECT_EQ(balances->Of(CurrencyType::PrestigePoints), 60);

  prestige->ResetMaxGauge();
  EXPECT_EQ(prestige->GetMaxGauge(), 0) << "the menu has left the screen";
  // The id is compared for being different, not for being larger, so going from 7 to 6 clears the
  // 60 points. The gauge follows the March list, whose largest goal is 40.
  ASSERT_TRUE(Prepare(6, kMarchStart, kMarchEnd).IsOk()) << "an older season after a newer one resets too";
  EXPECT_EQ(balances->Of(CurrencyType::PrestigePoints), 0);
  EXPECT_EQ(prestige->GetMaxGauge(), 40);
}

// The loader, the controller and prestige are all rebuilt, since each holds a pointer to the one
// before and would otherwise go on using the readable asset. The failed preparation must leave the
// 30 points alone, so the configuration has to be known before a reset.
TEST_F(PrestigeTest, AnUnreadableConfigurationPreparesNothing) {
  assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  assets->FailWith(LeaderboardConfigurationsController::kAssetKey, "gone");
  configurations = std::make_shared<LeaderboardConfigurationsController>(assets, std::make_shared<kit::StepRewardables>());
  configurations->Initialize();
  prestige = std::make_shared<LeaderboardPrestigePoints>(LeaderboardPrestigePoints::Parts{
      configurations, balances, balances, std::make_shared<kit::FallbackValues>(), lastSeen,
      std::make_shared<kit::CurrencyRewards>(), avatars, [](int32_t) { return 0; }});
  balances->Set(CurrencyType::PrestigePoints, 30);
  EXPECT_TRUE(Prepare(3).IsErr());
  EXPECT_EQ(balances->Of(CurrencyType::PrestigePoints), 30);
  EXPECT_EQ(prestige->GetMaxGauge(), 0);
  // With no steps prepared, a gain is a success with an empty list, not an error.
  EXPECT_TRUE(prestige->GainCrossedSteps(0, 500).UnsafeUnwrap().empty());
}

}  // namespace
}  // namespace prestige_points_test
