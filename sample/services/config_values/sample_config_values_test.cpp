// The sample game's built-in values through the configuration service, as the
// sample game builds it: every key by its type, the three JSON texts, the
// unused tables.

#include "sample/services/config_values/sample_config_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/io/json_parse.h"
#include "engine/testing/test_bed.h"
#include "platform/config/default_config_values_service.h"
#include "platform/config/key_errors.h"
#include "platform/testing/platform_test_kit.h"

namespace {

using namespace SampleGame::Scripts::DefaultConfig;
using ::DefaultConfig::Runtime::ConfigValuesInitializedInfo;
using ::DefaultConfig::Runtime::ConfigValueTable;
using ::DefaultConfig::Runtime::IConfigValuesService;
using ::DefaultConfig::Runtime::WantToInitializeConfigValuesInfo;
using json = nlohmann::json;

/// The configuration service with the sample game's filler, waiting for the start-up request.
class SampleConfigValuesTest : public ::testing::Test {
 protected:
  // Member initialisers have already created the request source and the container when this body
  // runs. All bindings come before Start, and the service is resolved after it. No values are
  // present yet at the end: each test calls request->Push() itself, so it can also look at the
  // state before the fill.
  SampleConfigValuesTest() {
    // Stands in for the start-up chain: the service sees an ordinary observable, while the fixture
    // keeps the sending end.
    container->Bind<Common::IObservable<WantToInitializeConfigValuesInfo>>().FromInstance(request);
    container->Install<ConfigInstaller>();
    container->Install<::DefaultConfig::Runtime::DefaultConfigInstaller>();
    container->Start();
    values = container->Resolve<IConfigValuesService>();
    // Counts the replies instead of noting that one came, so a test can tell a single answer from
    // a repeated one.
    initialized = container->Resolve<Common::IObservable<ConfigValuesInitializedInfo>>()->Subscribe(
        [this](const ConfigValuesInitializedInfo&) { ++answers; });
  }
  // A destructor's body runs before the members are destroyed, so the container is disposed while
  // the request source, the service and the bed still exist.
  ~SampleConfigValuesTest() override { container->Dispose(); }

  // Parses the stored text afresh on each call and returns an independent document. Useful only
  // after request->Push(), because the text table is empty before it.
  json Json(std::string_view key) const { return engine::io::ParseJson(values->GetStringValue(key)); }

  // Declared first, so it is constructed before the container and destroyed after it.
  engine::testing::TestBed bed;
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>> request =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>>(false);
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  std::shared_ptr<IConfigValuesService> values;
  engine::rx::Disposable initialized;
  int answers = 0;
};

// Selects which getter must succeed for a row and which ones must refuse it.
enum class Kind { String, Int, Bool };
// One key of a second, separately written list. A deliberate change of a built-in value has to be
// made in both places, or the comparison fails.
struct Expected {
  const char* key;
  Kind kind;
  int32_t value;  // bool as 0 or 1; texts are checked by their own tests
};

// Written out from the sample game's list of tuning values, not from the code's table.
const std::vector<Expected> kExpected = {
    {"virtual_level_generation_loop_enabled", Kind::Bool, 0},
    {"virtual_level_generation_loop_start_level_index_to_loop_from", Kind::Int, 4},
    {"daily_bonus_available", Kind::Bool, 1},
    {"daily_bonus_display_interval_hours", Kind::Int, 24},
    {"daily_bonus_display_automatically", Kind::Bool, 1},
    {"daily_bonus_send_notification_available", Kind::Bool, 1},
    {"daily_bonus_values", Kind::String, 0},
    {"daily_bonus_min_level_to_show", Kind::Int, 4},
    {"leaderboard_available", Kind::Bool, 1},
    {"leaderboard_ids", Kind::String, 0},
    {"leaderboard_rewards", Kind::String, 0},
    {"leaderboard_size", Kind::Int, 100},
    {"missions_configuration", Kind::String, 0},
    {"Currency1WelcomePack", Kind::Int, 10},
    {"Currency2WelcomePack", Kind::Int, 1},
    {"stop_ads_popup_enabled", Kind::Bool, 1},
    {"stop_ads_popup_interstitial_count_before_first_display", Kind::Int, 1},
    {"stop_ads_popup_interstitial_display_frequency", Kind::Int, 1},
    {"rate_application_reminder_frequency", Kind::Int, 20},
    {"rate_application_min_end_game_count", Kind::Int, 10},
    {"ad_video_service_in_game_min_level_completed_to_fetch", Kind::Int, 0},
    {"ad_banner_pause_enabled", Kind::Bool, 0},
    {"ad_banner_levels_enabled", Kind::Bool, 1},
    {"ad_banner_splash_enabled", Kind::Bool, 1},
    {"ad_banner_options_enabled", Kind::Bool, 1},
    {"ad_banner_rewarded_enabled", Kind::Bool, 0},
    {"ad_banner_ingame_enabled", Kind::Bool, 0},
    {"ad_banner_endgame_enabled", Kind::Bool, 1},
    {"ad_banner_shop_enabled", Kind::Bool, 1},
    {"ad_banner_theme_enabled", Kind::Bool, 1},
    {"ad_banner_quiz_enabled", Kind::Bool, 1},
    {"ad_banner_daily_puzzle_enabled", Kind::Bool, 0},
    {"ad_banner_profile_enabled", Kind::Bool, 0},
    {"ad_banner_collection_enabled", Kind::Bool, 0},
    {"ad_banner_min_level_completed_to_fetch", Kind::Int, 2},
    {"notification_reminder_delay_minutes_1", Kind::Int, 720},
    {"notification_reminder_delay_minutes_2", Kind::Int, 1440},
    {"notification_reminder_delay_minutes_3", Kind::Int, 2880},
    {"notification_reminder_delay_minutes_4", Kind::Int, 4320},
    {"notification_reminder_delay_minutes_5", Kind::Int, 10080},
    {"notification_reminder_delay_minutes_6", Kind::Int, 14400},
    {"ad_interstitial_min_level_completed_to_fetch", Kind::Int, 3},
    {"ad_interstitial_min_level_to_show", Kind::Int, 5},
    {"ad_interstitial_endgame_to_splash_enabled", Kind::Bool, 1},
    {"ad_interstitial_endgame_to_ingame_retry_enabled", Kind::Bool, 1},
    {"ad_interstitial_endgame_to_ingame_next_enabled", Kind::Bool, 1},
    {"ad_interstitial_ingame_to_splash_next_enabled", Kind::Bool, 1},
    {"ad_interstitial_ingame_to_pause_next_enabled", Kind::Bool, 0},
    {"ad_interstitial_ingame_to_endgame_next_enabled", Kind::Bool, 0},
    {"ad_interstitial_levels_to_splash_next_enabled", Kind::Bool, 0},
    {"ad_interstitial_loading_to_splash_next_enabled", Kind::Bool, 0},
    {"ad_interstitial_options_to_splash_enabled", Kind::Bool, 0},
    {"ad_interstitial_pause_to_ingame_resume_enabled", Kind::Bool, 0},
    {"ad_interstitial_pause_to_ingame_retry_enabled", Kind::Bool, 1},
    {"ad_interstitial_pause_to_splash_enabled", Kind::Bool, 0},
    {"ad_interstitial_splash_to_ingame_enabled", Kind::Bool, 0},
    {"ad_interstitial_splash_to_options_enabled", Kind::Bool, 0},
    {"ad_interstitial_splash_to_level_enabled", Kind::Bool, 0},
    {"ad_interstitial_splash_to_theme_enabled", Kind::Bool, 0},
    {"ad_interstitial_endgame_to_quiz_enabled", Kind::Bool, 0},
    {"ad_interstitial_splash_to_quiz_enabled", Kind::Bool, 0},
    {"ad_interstitial_quiz_to_splash_enabled", Kind::Bool, 0},
    {"ad_interstitial_min_delay", Kind::Int, 105},
    {"ad_interstitial_max_attempts_in_delay", Kind::Int, 3},
    {"ad_interstitial_min_delay_for_come_back_on_application", Kind::Int, 15},
    {"ad_interstitial_when_come_back_on_application", Kind::Bool, 1},
    {"ad_interstitial_min_delay_after_rewarded_result", Kind::Int, 105},
    {"ad_interstitial_idle_mode_enabled", Kind::Bool, 0},
    {"ad_interstitial_idle_mode_delay_in_minutes", Kind::Int, 5},
    {"ad_video_service_reward_currency_1", Kind::Int, 50},
    {"quiz_question_count", Kind::Int, 4},
    {"quiz_min_level", Kind::Int, 20},
    {"quiz_level_frequency", Kind::Int, 10},
    {"quiz_start_quiz_countdown_s", Kind::Int, 5},
    {"quiz_continue_coins_price", Kind::Int, 25},
    {"quiz_feature_unlocked_level", Kind::Int, 3},
    {"enter_in_game_at_first_launch", Kind::Bool, 1},
    {"game_service_leaderboard_unlock_min_level_completed", Kind::Int, 2},
};

// Goes through the list twice over: first by key through the service, which proves that the values
// are reachable by their type, then by position against the raw table, which proves order and
// completeness.
TEST_F(SampleConfigValuesTest, EveryKeyReadsBackItsDefaultThroughTheGetterOfItsTypeOnly) {
  EXPECT_FALSE(values->HasIntValue("quiz_min_level")) << "empty until the start-up request";
  request->Push();
  // A single request must bring exactly one answer, and the reads below rely on the fill having
  // finished by the time Push returns.
  EXPECT_EQ(answers, 1);

  std::set<std::string> keys;
  for (const Expected& row : kExpected) {
    SCOPED_TRACE(row.key);
    keys.insert(row.key);
    // Take "quiz_min_level": it must exist as an integer and read 20, be absent as a text, and
    // make the bool getter throw. A read through the wrong getter is thus an error, not a silent
    // false.
    switch (row.kind) {
      case Kind::Int:
        EXPECT_TRUE(values->HasIntValue(row.key));
        EXPECT_EQ(values->GetIntValue(row.key), row.value);
        EXPECT_FALSE(values->HasStringValue(row.key));
        EXPECT_THROW(values->GetBoolValue(row.key), Common::KeyNotFoundException);
        break;
      case Kind::Bool:
        // The list keeps bools as 0 or 1, so comparing with 1 turns the number back into the
        // expected bool.
        EXPECT_EQ(values->GetBoolValue(row.key), row.value == 1);
        EXPECT_FALSE(values->HasIntValue(row.key));
        EXPECT_FALSE(values->HasStringValue(row.key));
        break;
      case Kind::String:
        EXPECT_TRUE(values->HasStringValue(row.key));
        EXPECT_FALSE(values->GetStringValue(row.key).empty());
        EXPECT_FALSE(values->HasIntValue(row.key));
        break;
    }
    // Checked for each kind, integers included: a 32-bit value is not widened to satisfy a long or
    // floating-point read.
    EXPECT_THROW(values->GetLongValue(row.key), Common::KeyNotFoundException);
    EXPECT_THROW(values->GetDoubleValue(row.key), Common::KeyNotFoundException);
    EXPECT_THROW(values->GetFloatValue(row.key), Common::KeyNotFoundException);
  }
  // A set drops repeats, so a key listed twice would leave it smaller than the list.
  EXPECT_EQ(keys.size(), kExpected.size()) << "every key unique";

  const auto table = BuiltInConfigValues();
  // The loop above visits only expected keys and would not notice an additional row in the table;
  // the equal sizes rule that out. Stopping here on a mismatch also keeps the indexing below
  // within both lists.
  ASSERT_EQ(table.size(), kExpected.size());
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].key, kExpected[i].key) << "row " << i + 1;

  // Keys are exact texts; the welcome packs are read by the currency's number.
  EXPECT_EQ(values->GetIntValue("Currency" + std::to_string(2) + "WelcomePack"), 1);
  // Differs from the real key only in its capitals, so finding it would mean that lookup ignores
  // case.
  EXPECT_FALSE(values->HasIntValue("currency1welcomepack"));
  EXPECT_THROW(values->GetLongValue("quiz_min_level"), Common::KeyNotFoundException);
}

// Calls the filler directly, without container or service, so the counts are those of the tables
// themselves: 4 + 33 + 41 = 78 rows, the length of the expected list.
TEST(SampleDefaultConfigValuesInitializationService, FillsTheTextIntAndBoolTablesOnlyAndRefusesASecondFill) {
  ConfigValueTable<std::string> strings;
  ConfigValueTable<int32_t> ints;
  ConfigValueTable<int64_t> longs;
  ConfigValueTable<double> doubles;
  ConfigValueTable<float> floats;
  ConfigValueTable<bool> bools;
  DefaultConfigValuesInitializationService service;
  service.Initialize(strings, ints, longs, doubles, floats, bools);
  EXPECT_EQ(strings.Count(), 4u);
  EXPECT_EQ(ints.Count(), 33u);
  EXPECT_EQ(bools.Count(), 41u);
  // The counts are unsigned, so one sum of zero shows that all three tables are empty.
  EXPECT_EQ(longs.Count() + doubles.Count() + floats.Count(), 0u);
  // The very first row is already in the bool table from the fill above, so the second call fails
  // at once.
  EXPECT_THROW(service.Initialize(strings, ints, longs, doubles, floats, bools), Common::DuplicateKeyException);
}

// Guards the exact characters of the texts, while the two tests after it look at their meaning.
TEST_F(SampleConfigValuesTest, TheStructuredTextsAreCompactJsonOfTheirExactLengths) {
  request->Push();
  struct Row {
    const char* key;
    size_t length;
  };
  // An intended edit of one of these texts that changes its size needs a new length here as well.
  // "leaderboard_ids" is missing from the rows because it is no JSON document; it is compared
  // whole after the loop.
  for (const Row& row : {Row{"daily_bonus_values", 335}, Row{"leaderboard_rewards", 233},
                         Row{"missions_configuration", 922}}) {
    SCOPED_TRACE(row.key);
    const std::string text = values->GetStringValue(row.key);
    EXPECT_EQ(text.size(), row.length);
    // Parsing and writing back gives the same text only if it has no spare whitespace. The ordered
    // variant is needed because plain nlohmann::json sorts members by name: {"rt":1,"rc":...}
    // would come back with "rc" first and never match.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text) << "compact, members in the given order";
  }
  EXPECT_EQ(values->GetStringValue("leaderboard_ids"), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");
}

TEST_F(SampleConfigValuesTest, TheDailyRewardBoxesWeighOneHundredInAll) {
  request->Push();
  // A copy, not a reference: the parsed document is a temporary that ends with this statement.
  const json boxes = Json("daily_bonus_values").at("rws");
  // (reward kind, first field, second field, percentage): currency {ct, ca},
  // bonus discount {bdd, bda}, free product {fpd, fpa}.
  const std::vector<std::array<int, 4>> expected = {{1, 1, 250, 30}, {1, 1, 400, 10}, {1, 1, 500, 5}, {1, 2, 1, 15},
                                                    {1, 2, 3, 10},   {2, 1, 50, 15},   {3, 24, 1, 15}};
  // Stops the test on a different number of boxes, since the loop indexes `expected` by the
  // position of the box.
  ASSERT_EQ(boxes.size(), expected.size());
  int total = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const json& reward = boxes[i].at("rw");
    const int kind = reward.at("rt").get<int>();
    const json& config = reward.at("rc");
    // The kind decides the two member names. Anything other than 1 or 2 is read as a free product,
    // and at() throws when the named member is missing, so a kind that does not fit its
    // configuration fails the test.
    const char* first = kind == 1 ? "ct" : kind == 2 ? "bdd" : "fpd";
    const char* second = kind == 1 ? "ca" : kind == 2 ? "bda" : "fpa";
    // The seventh box, for example, becomes {3, 24, 1, 15}: kind 3, "fpd" 24, "fpa" 1 and weight
    // 15.
    EXPECT_EQ((std::array<int, 4>{kind, config.at(first).get<int>(), config.at(second).get<int>(),
                                  boxes[i].at("pc").get<int>()}),
              expected[i]);
    total += boxes[i].at("pc").get<int>();
  }
  // 30 + 10 + 5 + 15 + 10 + 15 + 15 = 100, so each weight can be read as a percentage; changing
  // one means adjusting another.
  EXPECT_EQ(total, 100);
}

TEST_F(SampleConfigValuesTest, TheRankRewardsAndTheMissionsHoldTheirTables) {
  request->Push();
  // Both documents are kept in locals, so the references taken in the loops below stay valid.
  const json rewards = Json("leaderboard_rewards");
  const json missions = Json("missions_configuration");
  std::vector<std::array<int, 3>> ranks;
  for (const json& range : rewards.at("rws")) {
    const json& reward = range.at("lrw");
    // Kind and currency are the same for all ranges, so they are checked here and left out of the
    // collected triples.
    EXPECT_EQ(reward.at("rt").get<int>(), 1);
    EXPECT_EQ(reward.at("rc").at("ct").get<int>(), 1);
    ranks.push_back({range.at("lsr").get<int>(), range.at("ler").get<int>(), reward.at("rc").at("ca").get<int>()});
  }
  // Each triple is first rank, last rank and amount. The ranges join without gap or overlap from 1
  // to 10, in ascending order.
  EXPECT_EQ(ranks, (std::vector<std::array<int, 3>>{{1, 1, 500}, {2, 2, 300}, {3, 3, 150}, {4, 10, 50}}));

  // (mission id, level id, reward, then every variant's mincl, maxcl, ts)
  std::vector<std::vector<int>> levels;
  for (const json& mission : missions.at("Missions")) {
    for (const json& level : mission.at("Levels")) {
      // The fixed step count is 0 throughout; the steps stand in each variant's "ts" instead.
      EXPECT_EQ(level.at("TotalSteps").get<int>(), 0);
      std::vector<int> row{mission.at("Id").get<int>(), level.at("LevelId").get<int>(),
                           level.at("RewardAmount").get<int>()};
      for (const json& v : level.at("Data").at("Variants")) {
        // Every variant appends three numbers, so a row's length also shows how many variants it
        // has: 3 + 3 * 3 = 12 for three of them, 3 + 3 = 6 for one, as in mission 1, level 3.
        row.insert(row.end(), {v.at("mincl").get<int>(), v.at("maxcl").get<int>(), v.at("ts").get<int>()});
      }
      levels.push_back(row);
    }
  }
  // Rows follow document order, missions first and their levels within, so a reordering fails just
  // as a changed number does. An upper bound of -1 closes the last variant where the range is
  // open.
  EXPECT_EQ(levels, (std::vector<std::vector<int>>{
                        {1, 1, 10, 0, 10, 5, 11, 30, 5, 31, -1, 5},
                        {1, 2, 40, 0, 10, 10, 11, 30, 10, 31, -1, 10},
                        {1, 3, 100, 0, 10, 30},
                        {2, 1, 10, 0, -1, 1},
                        {3, 2, 40, 0, 10, 3, 11, 30, 3, 31, -1, 3},
                        {3, 3, 100, 0, 10, 5, 11, 30, 5, 31, -1, 5},
                    }));
}

}  // namespace
