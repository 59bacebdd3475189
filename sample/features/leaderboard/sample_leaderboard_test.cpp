/*
 * Checks the leaderboard's rules at two levels: functions and services called directly with small
 * tables of cases, and the prestige bar on a scene made by the same BuildPrestigeBar the menu
 * uses. The season-table tests pass JSON text through a real controller, and the season service
 * writes to preferences held in memory. The bar tests borrow markers from a pool and give them
 * back with Reset before the next Init.
 */
#include "sample/features/leaderboard/sample_leaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "sample/features/leaderboard/sample_leaderboard_scene.h"

namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard {
namespace sample_leaderboard_test {
namespace {

using engine::core::DateTime;

// Loads a one-row table with an English and a French column. The season test relies on the current
// language being en_US, since that code ends the preference key it reads back.
std::shared_ptr<::Localization::LocalizationManager> English(engine::testing::TestBed& bed) {
  auto texts = std::make_shared<::Localization::LocalizationManager>(std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
                                                                     std::make_shared<::Localization::test_kit::GameLanguages>(),
                                                                     bed.SharedClocks());
  texts->LoadFromString("en_US", "Key,en_US,fr_FR\nA,a,b\n");
  return texts;
}

// The user id "u-1" and the 99 are passed in but have no place in the expected row, which keeps
// only rank, score, the two rewards, the name and the last id.
TEST(SampleLeaderboardRows, TheScoreRoundsHalvesToTheEvenNeighbourAndTheRewardsReadTheirMembers) {
  struct Case {
    double score;
    const char* rewards;
    int32_t shown, prestige, diamonds;
  };
  // 2.5 gives 2 while 3.5 gives 4, which rounding halves upwards would not do. -0.5 becomes 0, and
  // 1e12 is held at INT32_MAX because it does not fit. Unreadable reward text, a missing member or
  // a number written as a string, such as "5", counts as 0 and does not fail the row.
  for (const Case& c : {Case{2.5, R"({"r1a":3,"r2a":7})", 2, 3, 7}, Case{3.5, "{}", 4, 0, 0}, Case{7.49, R"({"r1a":40})", 7, 40, 0},
                        Case{-0.5, "not json", 0, 0, 0}, Case{1e12, R"({"r2a":"5"})", INT32_MAX, 0, 0}}) {
    SCOPED_TRACE(c.score);
    const RankedItemModel row = CreateItemModelFromWebServicesInfos(3, "u-1", c.score, 99, "Ana", "p1", c.rewards);
    EXPECT_EQ(row, (RankedItemModel{3, c.shown, c.prestige, c.diamonds, "Ana", "p1"}));
  }
  EXPECT_FALSE(ReadPeriodReward("[1,2]").has_value()) << "a period's reward text must be an object";
}

// GameIdNotFound and ServiceUnavailable share the unexpected-error message; the other five errors
// have their own. The keys are C strings, so the check compares their characters and not their
// addresses.
TEST(SampleLeaderboardMessages, EachListErrorHasItsMessageAndAnUnknownOneRaises) {
  using E = PrepareToShowCurrentGroupRankedListError;
  struct Case {
    E error;
    const char* key;
  };
  for (const Case& c : {Case{E::GameIdNotFound, "Leaderboard_Menu_Unexpected_Error"}, Case{E::ServiceUnavailable, "Leaderboard_Menu_Unexpected_Error"},
                        Case{E::PeriodFinished, "Leaderboard_Menu_Period_Finished"}, Case{E::SeasonFinished, "Leaderboard_Menu_Season_Finished"},
                        Case{E::UserHasNotPlayedThisPeriod, "Leaderboard_Menu_User_Has_Not_Played_This_Period"},
                        Case{E::NoActivePeriod, "Leaderboard_Menu_No_Active_Period"}, Case{E::UserNotEligible, "Leaderboard_Menu_User_Not_Eligible"}}) {
    EXPECT_STREQ(MessageKeyOf(c.error), c.key) << static_cast<int>(c.error);
  }
  // The cast makes a value outside the cases above, to show that an unmapped error throws and does
  // not fall back to a general message.
  EXPECT_THROW(MessageKeyOf(static_cast<E>(42)), std::out_of_range);
}

class SampleLeaderboardSeasonTables : public ::testing::Test {
 protected:
  // Initialize is called here because the tests query the tables straight afterwards; malformed
  // text therefore throws out of Load itself. The two null arguments are enough for reading
  // tables.
  std::shared_ptr<LeaderboardConfigurationsController> Load(const std::string& text) {
    auto controller = std::make_shared<LeaderboardConfigurationsController>(std::make_shared<SeasonRewardsText>(SeasonRewardsText{text}), nullptr,
                                                                            nullptr);
    controller->Initialize();
    return controller;
  }
};

TEST_F(SampleLeaderboardSeasonTables, TheMonthsSundaysPickTheFirstMatchingTable) {
  // The two four-week tables differ only in goal and rewards, 10 against 20, so the goal tells
  // which was picked. The last table's reward has kind 77 to exercise the path where no reward is
  // built.
  const auto tables = Load(R"({"configs":[{"weekCount":4,"steps":[{"goal":10,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":5}},"pc":99}]}]},
                                          {"weekCount":4,"steps":[{"goal":20,"rws":[]}]},
                                          {"weekCount":5,"steps":[{"goal":30,"rws":[{"rw":{"rt":77,"rc":{}},"pc":40}]}]}]})");
  // February 2026 begins on a Sunday and has four; March 2026 too, with 31 days and five.
  EXPECT_EQ(tables->GetSeasonRewardsConfiguration(DateTime(2026, 2, 14)).Steps.at(0).Goal, 10) << "the first of the two four-week tables";
  // The last day of the month at 23:00 must still count as March and find the five-week table.
  const auto& five = tables->GetSeasonRewardsConfiguration(DateTime(2026, 3, 31, 23, 0, 0));
  // Asserted, not just expected, because the next checks index the first reward and would read
  // past an empty list.
  ASSERT_EQ(five.Steps.at(0).Rewards.size(), 1u);
  EXPECT_EQ(five.Steps[0].Rewards[0].Percent, 40);
  EXPECT_EQ(five.Steps[0].Rewards[0].Reward, nullptr) << "a kind nothing builds keeps its weight without reward";
  const auto& first = tables->GetSeasonRewardsConfiguration(DateTime(2026, 2, 1)).Steps.at(0).Rewards.at(0);
  ASSERT_NE(first.Reward, nullptr);
  // The cast to a reference throws if the reward is of another type, so this checks the kind as
  // well as the amount of 5.
  EXPECT_EQ(dynamic_cast<const sc::Currency&>(*first.Reward).Amount(), 5);
}

TEST_F(SampleLeaderboardSeasonTables, AMonthWithoutItsTableRaisesAndTheSamplesOwnTableCoversBoth) {
  const auto four = Load(R"({"configs":[{"weekCount":4,"steps":[{"goal":10,"rws":[]}]}]})");
  // Caught by hand because the message is compared too: it must name the number of weeks that had
  // no table. Without a throw, ADD_FAILURE fails the test.
  try {
    (void)four->GetSeasonRewardsConfiguration(DateTime(2026, 3, 2));
    ADD_FAILURE() << "no five-week table";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "We can't find a configuration for 5 weekend.");
  }
  const auto own = Load(std::string(DefaultSeasonRewardsText()));
  EXPECT_EQ(own->GetSeasonRewardsConfiguration(DateTime(2026, 2, 1)).WeekCount, 4);
  EXPECT_EQ(own->GetSeasonRewardsConfiguration(DateTime(2026, 3, 1)).WeekCount, 5);
  EXPECT_THROW(Load("{\"configs\":[{\"steps\":[]}]}"), std::exception) << "a table without its week count";
}

TEST(SampleLeaderboardStepRewards, EachStepReachedDrawsOnceAndTheFirstRangeHoldingTheDrawWins) {
  auto reward = [](int32_t amount) { return std::make_shared<sc::Currency>(sc::CurrencyType::Diamonds, amount); };
  const auto a = reward(1), b = reward(2);
  // Equal weights of 50 split the draw into 1 to 50 for the first reward and 51 to 100 for the
  // second. The goals of 50, 100 and 130 let a case pass none, one or all.
  LeaderboardSingleSeasonRewardsConfiguration halves{4, {{50, {{a, 50}, {b, 50}}}, {100, {{a, 50}, {b, 50}}}, {130, {{a, 50}, {b, 50}}}}};
  // The weights add up to 60 only, so a draw of 61 lies beyond both ranges.
  LeaderboardSingleSeasonRewardsConfiguration thirds{4, {{100, {{a, 30}, {b, 30}}}}};
  struct Case {
    const char* name;
    const LeaderboardSingleSeasonRewardsConfiguration* table;
    int32_t before, after, draw;
    std::vector<int32_t> steps;
    std::vector<::Rewardables::RewardablePtr> rewards;
  };
  // A step counts when its goal is above `before` and at most `after`: 90 to 120 takes 100, 0 to
  // 130 takes 130 as well, and 100 to 100 takes nothing although a goal equals both. The expected
  // steps are indexes into the table, so the goal of 100 is step 1.
  for (const Case& c : {Case{"90 to 120: only the goal of 100", &halves, 90, 120, 50, {1}, {a}},
                        Case{"a draw of 51 is the second's", &halves, 90, 120, 51, {1}, {b}},
                        Case{"nothing credited, nothing drawn", &halves, 100, 100, 1, {}, {}},
                        Case{"every goal at once", &halves, 0, 130, 99, {0, 1, 2}, {b, b, b}},
                        Case{"past both ranges unlocks nothing", &thirds, 0, 100, 61, {}, {}}}) {
    SCOPED_TRACE(c.name);
    // A fixed draw stands in for chance, so when several goals are reached at once they get the
    // same reward.
    const auto unlocked = DrawStepRewards(*c.table, c.before, c.after, [&c] { return c.draw; });
    std::vector<int32_t> steps;
    std::vector<::Rewardables::RewardablePtr> rewards;
    for (const auto& u : unlocked) {
      steps.push_back(u.StepId);
      rewards.push_back(u.Reward);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(rewards, c.rewards);
  }
}

// Saving answers whether the id differs from the stored one: 7 is new, 7 again is not, 8 is new
// and replaces 7. Checking alone stores nothing, so the first save still counts as new.
TEST(SampleLeaderboardSeasonService, TheSeasonSeenIsKeptPerLanguageAndOnlyANewOneCounts) {
  engine::testing::TestBed bed;
  LeaderboardSeasonService::Dependencies deps;
  deps.localization = English(bed);
  auto preferences = std::make_shared<engine::io::MemoryPreferences>();
  deps.preferences = preferences;
  LeaderboardSeasonService seasons(deps);
  EXPECT_FALSE(seasons.CheckIfSameSeason(7));
  EXPECT_TRUE(seasons.SaveCurrentSeasonId(7)) << "none seen yet";
  EXPECT_FALSE(seasons.SaveCurrentSeasonId(7));
  EXPECT_TRUE(seasons.CheckIfSameSeason(7));
  // The default of -1 would show up here if the id had been stored under a different key.
  EXPECT_EQ(preferences->GetInt("CurrentLeaderboardSeason_en_US", -1), 7);
  EXPECT_TRUE(seasons.SaveCurrentSeasonId(8));
  EXPECT_FALSE(seasons.CheckIfSameSeason(7));
}

/// A bar of goals 100 and 250 (a 4-week table), its markers made by the scene.
class SamplePrestigeBar : public ::testing::Test {
 protected:
  // The scene is loaded first because the callback sets `bar` and `markers`, which Setup and the
  // pool's factory then use. The steps carry goals without rewards, which is all the bar's drawing
  // needs.
  SamplePrestigeBar() {
    bed.Load([this](engine::scene::SceneBuilder& b) {
      auto& root = b.Ui("Canvas", b.Object("Screen"), engine::scene::UiRect::At({}, {1080, 1920}));
      markers = &root.AddComponent<Installers::LeaderboardSingleRewardTemplates>();
      bar = &Scene::BuildPrestigeBar(b, root, {0, 0}, *markers);
    });
    // The counter is shared with the factory because the pool keeps calling it after this
    // constructor's locals are gone.
    auto next = std::make_shared<size_t>(0);
    pool = std::make_shared<LeaderboardSingleRewardPool>(
        [this, next]() -> LeaderboardSingleRewardExposer* { return *next < markers->Made.size() ? markers->Made[(*next)++] : nullptr; }, 5);
    bar->Setup(English(bed), pool);
    table.WeekCount = 4;
    table.Steps = {{100, {}}, {250, {}}};
  }
  // Colours come in the bar's own marker order, so they line up with the steps of the table.
  std::vector<engine::core::Color> Looks() const {
    std::vector<engine::core::Color> looks;
    for (const auto* marker : bar->Markers()) looks.push_back(marker->RewardImage->GetColor());
    return looks;
  }

  engine::testing::TestBed bed;
  Installers::LeaderboardSingleRewardTemplates* markers = nullptr;
  LeaderboardSeasonPrestigePointsProgressExposer* bar = nullptr;
  std::shared_ptr<LeaderboardSingleRewardPool> pool;
  LeaderboardSingleSeasonRewardsConfiguration table;
};

TEST_F(SamplePrestigeBar, DrawsThePointsClampedToTheLargestGoalWithEachMarkerLockedOrUnlocked) {
  using M = LeaderboardSingleRewardExposer;
  struct Case {
    int32_t points, shown;
    std::vector<engine::core::Color> looks;
  };
  // At 125 points the goal of 100 is passed and 250 is not. 700 is drawn as 250, the largest goal,
  // and -5 as 0.
  for (const Case& c : {Case{125, 125, {M::kUnlocked, M::kLocked}}, Case{700, 250, {M::kUnlocked, M::kUnlocked}}, Case{-5, 0, {M::kLocked, M::kLocked}}}) {
    SCOPED_TRACE(c.points);
    bar->Init(table, c.points);
    EXPECT_EQ(bar->PrestigePointsCurrentValue->GetText(), std::to_string(c.shown));
    EXPECT_EQ(bar->ProgressBarProgressionBarRoot->SizeDelta().x, static_cast<float>(c.shown));
    EXPECT_EQ(bar->ProgressBarRoot->SizeDelta().x, 250.0f);
    // The value follows the end of the fill from the track's start at 50: 175 for 125 points, 300
    // for 700.
    EXPECT_EQ(bar->PrestigePointsCurrentValueRoot->AnchoredPosition().x, 50.0f + static_cast<float>(c.shown));
    EXPECT_EQ(Looks(), c.looks);
    EXPECT_EQ(bar->Markers()[1]->Root->AnchoredPosition().x, 300.0f) << "at the bar's start plus the goal";
    bar->Reset();
    EXPECT_TRUE(bar->Markers().empty());
  }
  // The pool is primed with five and each Init borrows two, so five free ones after three rounds
  // mean none was lost.
  EXPECT_EQ(pool->FreeCount(), 5u) << "every marker back in the pool";
}

TEST_F(SamplePrestigeBar, SwipesMoveByAHundredWithinTheBarAndTheAnimatedRiseTurnsTheMarkersReached) {
  bar->Init(table, 0);
  std::vector<int32_t> positions;
  // The position is read right after each call without running the bed, so it must change at once.
  // The third swipe would reach 300 and stops at the bar's end, 250.
  for (int i = 0; i < 4; ++i) {
    auto swipe = bar->SwipeRightTask({});
    positions.push_back(bar->CurrentSwipeValue());
  }
  EXPECT_EQ(positions, (std::vector<int32_t>{100, 200, 250, 250}));
  // From 250 the steps lead to 150, then 50, and the third stops at 0 instead of -50.
  auto left = bar->SwipeLeftTask({});
  auto back = bar->SwipeLeftTask({});
  auto again = bar->SwipeLeftTask({});
  EXPECT_EQ(bar->CurrentSwipeValue(), 0);
  bar->Reset();

  // The second goal drops to 150 so that a rise from 80 to 130 crosses the first goal and stays
  // short of the second.
  table.Steps = {{100, {}}, {150, {}}};
  bar->Init(table, 80);
  auto rise = bar->UpdateProgress(130, 0.5, {});
  // Asserted so that the result is not taken from a rise that has not finished.
  ASSERT_TRUE(bed.RunUntil([&] { return rise.IsCompleted(); }, 60));
  std::move(rise).Result();
  EXPECT_EQ(bar->CurrentPrestigePoints(), 130);
  // A goal crossed during the animation turns its marker kUnlockable, while one already reached at
  // Init is drawn kUnlocked.
  EXPECT_EQ(Looks(), (std::vector<engine::core::Color>{LeaderboardSingleRewardExposer::kUnlockable, LeaderboardSingleRewardExposer::kLocked}));
}

}  // namespace
}  // namespace sample_leaderboard_test
}  // namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard
