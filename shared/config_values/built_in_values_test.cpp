/*
 * Checks the built-in configuration values twice over: through the full service, as a game would
 * read them, and through the filler alone on bare tables. In the fixture tests the container is
 * built and started first, and the values become readable once the test pushes the start-up
 * request, so each of those tests pushes before it reads stored values. Plain numbers and flags
 * are compared against one hand-written list, while values that hold JSON or comma-separated text
 * are parsed and compared field by field. Reward objects from the daily wheel, the premium wheel
 * and the leaderboard go through one shared reader, which flattens their differing shapes into
 * three integers.
 */
#include "shared/config_values/built_in_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shared/config_values/default_config_keys.h"
#include "shared/config_values/default_config_values_service.h"
#include "engine/di/container.h"
#include "engine/io/json_parse.h"
#include "engine/testing/test_bed.h"
#include "platform/config/default_config_values_service.h"
#include "platform/config/key_errors.h"
#include "platform/testing/platform_test_kit.h"

namespace {

using namespace Lettora::Scripts::Runtime::DefaultConfig;
using ::DefaultConfig::Runtime::ConfigValuesInitializedInfo;
using ::DefaultConfig::Runtime::ConfigValueTable;
using ::DefaultConfig::Runtime::IConfigValuesService;
using ::DefaultConfig::Runtime::WantToInitializeConfigValuesInfo;
using json = nlohmann::json;

/// The configuration service as the game builds it: both installers, then the start-up request.
class BuiltInValuesTest : public ::testing::Test {
 protected:
  // The order matters: the request has to be bound before the container starts, and the service is
  // resolved after that. Nothing is pushed here, so a test can still look at the state before the
  // fill.
  BuiltInValuesTest() {
    container->Bind<Common::IObservable<WantToInitializeConfigValuesInfo>>().FromInstance(request);
    container->Install<ConfigInstaller>();
    container->Install<::DefaultConfig::Runtime::DefaultConfigInstaller>();
    container->Start();
    values = container->Resolve<IConfigValuesService>();
    // The subscription is taken before any test can push, so the first answer is counted as well.
    // The returned handle is kept in a member, next to the counter that the callback changes
    // through this.
    initialized = container->Resolve<Common::IObservable<ConfigValuesInitializedInfo>>()->Subscribe(
        [this](const ConfigValuesInitializedInfo&) { ++answers; });
  }
  // Runs before the members are destroyed, so the container is disposed while the request source,
  // the subscription handle and the counter still exist.
  ~BuiltInValuesTest() override { container->Dispose(); }

  // Parses the stored text afresh on each call and returns a document owned by the caller. A
  // caller that wants just a part of it must copy that part or keep the whole document in a
  // variable.
  json Json(std::string_view key) const { return engine::io::ParseJson(values->GetStringValue(key)); }

  // Declared first, so it is constructed before the container and destroyed after it.
  engine::testing::TestBed bed;
  // Held by the fixture as well as bound in the container, so a test can play the start-up chain
  // and decide when the fill happens.
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>> request =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializeConfigValuesInfo>>(false);
  std::shared_ptr<engine::di::Container> container = engine::di::Container::Create();
  std::shared_ptr<IConfigValuesService> values;
  engine::rx::Disposable initialized;
  // Number of initialised notifications received, which lets a test tell one answer to a push from
  // none or several.
  int answers = 0;
};

// Selects which group of checks a row goes through in the loop over the expected list.
enum class Kind { String, Int, Bool };
// One row of the expected list. For String rows the value is a filler 0 that is not compared with
// anything.
struct Expected {
  const char* key;
  Kind kind;
  int32_t value;  // bool as 0 or 1; string values are checked by their own tests
};

// Written out from the game's list of tuning values, not from the code's table.
const std::vector<Expected> kExpected = {
      {"enter_in_game_at_first_launch", Kind::Bool, 1},
      {"virtual_level_generation_loop_enabled", Kind::Bool, 1},
      {"virtual_level_generation_loop_start_level_index_to_loop_from", Kind::Int, 200},
      {"virtual_level_generation_loop_maximum_level_index", Kind::Int, 20000},
      {"game_next_level_countdown_s", Kind::Int, 5},
      {"end_game_rewarded_multiplier", Kind::Int, 2},
      {"end_game_rewarded_multiplier_triple_stars", Kind::Int, 3},
      {"end_game_ad_free_star_multiplier_min_level", Kind::Int, 30},
      {"game_bonus_word_count_needed_to_unlock_star", Kind::Int, 5},
      {"game_bonus_word_count_needed_to_unlock_star_on_star_boost", Kind::Int, 3},
      {"game_shuffle_hint_cost_coins", Kind::Int, 80},
      {"game_shuffle_hint_discounted_cost_coins", Kind::Int, 40},
      {"game_letter_hint_cost_coins", Kind::Int, 70},
      {"game_letter_hint_discounted_cost_coins", Kind::Int, 35},
      {"game_word_hint_cost_coins", Kind::Int, 120},
      {"game_word_hint_discounted_cost_coins", Kind::Int, 60},
      {"game_shuffle_hint_available_level", Kind::Int, 2},
      {"game_letter_hint_available_level", Kind::Int, 5},
      {"game_word_hint_available_level", Kind::Int, 7},
      {"Currency1WelcomePack", Kind::Int, 200},
      {"stop_ads_popup_enabled", Kind::Bool, 1},
      {"stop_ads_popup_interstitial_count_before_first_display", Kind::Int, 2},
      {"stop_ads_popup_interstitial_display_frequency", Kind::Int, 10},
      {"stop_ads_popup_level_display_frequency", Kind::Int, 11},
      {"stop_ads_popup_first_display_at_level", Kind::Int, 11},
      {"rate_application_reminder_frequency", Kind::Int, 20},
      {"rate_application_min_end_game_count", Kind::Int, 9},
      {"rate_application_min_score_for_native_rating", Kind::Int, 4},
      {"ad_banner_pause_enabled", Kind::Bool, 1},
      {"ad_banner_levels_enabled", Kind::Bool, 1},
      {"ad_banner_splash_enabled", Kind::Bool, 1},
      {"ad_banner_options_enabled", Kind::Bool, 1},
      {"ad_banner_rewarded_enabled", Kind::Bool, 1},
      {"ad_banner_ingame_enabled", Kind::Bool, 1},
      {"ad_banner_endgame_enabled", Kind::Bool, 1},
      {"ad_banner_shop_enabled", Kind::Bool, 1},
      {"ad_banner_theme_enabled", Kind::Bool, 1},
      {"ad_banner_quiz_enabled", Kind::Bool, 1},
      {"ad_banner_daily_puzzle_enabled", Kind::Bool, 1},
      {"ad_banner_collection_enabled", Kind::Bool, 1},
      {"ad_banner_profile_enabled", Kind::Bool, 1},
      {"ad_banner_leaderboard_enabled", Kind::Bool, 1},
      {"ad_banner_min_level_completed_to_fetch", Kind::Int, 2},
      {"notification_reminder_delay_minutes_1", Kind::Int, 720},
      {"notification_reminder_delay_minutes_2", Kind::Int, 1440},
      {"notification_reminder_delay_minutes_3", Kind::Int, 2880},
      {"notification_reminder_delay_minutes_4", Kind::Int, 4320},
      {"notification_reminder_delay_minutes_5", Kind::Int, 10080},
      {"notification_reminder_delay_minutes_6", Kind::Int, 14400},
      {"notification_reminder_delay_minutes_7", Kind::Int, 20160},
      {"ad_interstitial_endgame_to_splash_enabled", Kind::Bool, 1},
      {"ad_interstitial_endgame_to_ingame_retry_enabled", Kind::Bool, 1},
      {"ad_interstitial_endgame_to_ingame_next_enabled", Kind::Bool, 1},
      {"ad_interstitial_endgame_to_quiz_enabled", Kind::Bool, 0},
      {"ad_interstitial_ingame_to_splash_next_enabled", Kind::Bool, 0},
      {"ad_interstitial_ingame_to_pause_next_enabled", Kind::Bool, 0},
      {"ad_interstitial_ingame_to_endgame_next_enabled", Kind::Bool, 0},
      {"ad_interstitial_ingame_daily_puzzle_to_endgame_enabled", Kind::Bool, 1},
      {"ad_interstitial_levels_to_splash_next_enabled", Kind::Bool, 0},
      {"ad_interstitial_loading_to_splash_next_enabled", Kind::Bool, 0},
      {"ad_interstitial_options_to_splash_enabled", Kind::Bool, 0},
      {"ad_interstitial_collection_to_splash_enabled", Kind::Bool, 0},
      {"ad_interstitial_pause_to_ingame_resume_enabled", Kind::Bool, 0},
      {"ad_interstitial_pause_to_ingame_retry_enabled", Kind::Bool, 1},
      {"ad_interstitial_pause_to_splash_enabled", Kind::Bool, 0},
      {"ad_interstitial_splash_to_ingame_enabled", Kind::Bool, 0},
      {"ad_interstitial_splash_to_options_enabled", Kind::Bool, 0},
      {"ad_interstitial_splash_to_level_enabled", Kind::Bool, 0},
      {"ad_interstitial_splash_to_theme_enabled", Kind::Bool, 0},
      {"ad_interstitial_splash_to_quiz_enabled", Kind::Bool, 0},
      {"ad_interstitial_quiz_to_splash_enabled", Kind::Bool, 0},
      {"ad_interstitial_min_delay", Kind::Int, 105},
      {"ad_interstitial_max_attempts_in_delay", Kind::Int, 2},
      {"ad_interstitial_min_level_to_show", Kind::Int, 10},
      {"ad_interstitial_when_come_back_on_application", Kind::Bool, 0},
      {"ad_interstitial_min_delay_for_come_back_on_application", Kind::Int, 15},
      {"ad_interstitial_min_level_completed_to_fetch", Kind::Int, 7},
      {"ad_interstitial_new_step_min_level_completed_to_fetch", Kind::Int, 7},
      {"ad_interstitial_min_delay_after_rewarded_result", Kind::Int, 105},
      {"ad_interstitial_first_step_level", Kind::Int, 10},
      {"ad_interstitial_second_step_level", Kind::Int, 29},
      {"ad_interstitial_first_step_value", Kind::Int, 10},
      {"ad_interstitial_second_step_value", Kind::Int, 1},
      {"ad_interstitial_third_step_value", Kind::Int, 1},
      {"ad_interstitial_idle_mode_enabled", Kind::Bool, 0},
      {"ad_interstitial_idle_mode_delay_in_minutes", Kind::Int, 5},
      {"ad_video_service_reward_currency_1", Kind::Int, 25},
      {"ad_video_service_in_game_level_min", Kind::Int, 1},
      {"ad_video_service_in_game_min_level_completed_to_fetch", Kind::Int, 3},
      {"daily_bonus_available", Kind::Bool, 1},
      {"daily_bonus_display_interval_hours", Kind::Int, 8},
      {"daily_bonus_display_automatically", Kind::Bool, 0},
      {"daily_bonus_send_notification_available", Kind::Bool, 1},
      {"daily_bonus_values", Kind::String, 0},
      {"daily_bonus_min_level_to_show", Kind::Int, 4},
      {"daily_bonus_limitation_number_active", Kind::Bool, 1},
      {"daily_bonus_limitation_number_value", Kind::Int, 6},
      {"premium_daily_bonus_display_interval_hours", Kind::Int, 24},
      {"premium_daily_bonus_values", Kind::String, 0},
      {"shop_present_box_min_level_index", Kind::Int, 22},
      {"shop_present_box_display_frequency", Kind::Int, 10},
      {"shop_present_box_popup_random_box", Kind::Bool, 1},
      {"shop_flash_sales_min_delay", Kind::Int, 5760},
      {"shop_2_for_1_offer_min_delay", Kind::Int, 5760},
      {"shop_2_for_1_offer_duration", Kind::Int, 480},
      {"shop_2_for_1_offer_random_box", Kind::Bool, 1},
      {"grid_generation_last_no_reversed_word_level_index", Kind::Int, 100},
      {"grid_generation_playable_words_count_at_start_constraint", Kind::String, 0},
      {"grid_generation_total_reversed_words_count_constraint", Kind::String, 0},
      {"grid_generation_total_reversed_playable_words_count_at_start_constraint", Kind::String, 0},
      {"grid_generation_playable_words_count_at_start_constraint_en_US", Kind::String, 0},
      {"grid_generation_total_reversed_words_count_constraint_en_US", Kind::String, 0},
      {"grid_generation_total_reversed_playable_words_count_at_start_constraint_en_US", Kind::String, 0},
      {"grid_generation_playable_words_count_at_start_constraint_fr_FR", Kind::String, 0},
      {"grid_generation_total_reversed_words_count_constraint_fr_FR", Kind::String, 0},
      {"grid_generation_total_reversed_playable_words_count_at_start_constraint_fr_FR", Kind::String, 0},
      {"grid_generation_playable_words_count_at_start_constraint_it_IT", Kind::String, 0},
      {"grid_generation_total_reversed_words_count_constraint_it_IT", Kind::String, 0},
      {"grid_generation_total_reversed_playable_words_count_at_start_constraint_it_IT", Kind::String, 0},
      {"grid_generation_playable_words_count_at_start_constraint_de_DE", Kind::String, 0},
      {"grid_generation_total_reversed_words_count_constraint_de_DE", Kind::String, 0},
      {"grid_generation_total_reversed_playable_words_count_at_start_constraint_de_DE", Kind::String, 0},
      {"required_video_to_unlock_theme", Kind::Int, 1},
      {"unlock_theme_bronze_coins_value", Kind::Int, 50},
      {"unlock_theme_silver_coins_value", Kind::Int, 75},
      {"unlock_theme_gold_coins_value", Kind::Int, 100},
      {"mission_availability_min_level", Kind::Int, 11},
      {"timed_discount_bonus_word_star_boost_rewarded_extension", Kind::Int, 15},
      {"timed_discount_shuffle_rewarded_extension", Kind::Int, 15},
      {"timed_discount_reveal_letter_rewarded_extension", Kind::Int, 15},
      {"timed_discount_reveal_word_rewarded_extension", Kind::Int, 15},
      {"daily_puzzle_old_puzzle_price", Kind::Int, 25},
      {"daily_puzzle_min_level", Kind::Int, 7},
      {"daily_puzzle_timer_first_time", Kind::Int, 60},
      {"daily_puzzle_timed_mode_enabled", Kind::Bool, 0},
      {"quiz_question_count", Kind::Int, 4},
      {"quiz_min_level", Kind::Int, 20},
      {"quiz_level_frequency", Kind::Int, 10},
      {"quiz_start_quiz_countdown_s", Kind::Int, 5},
      {"quiz_continue_coins_price", Kind::Int, 25},
      {"quiz_feature_unlocked_level", Kind::Int, 20},
      {"treasure_chest_min_value", Kind::Int, 300},
      {"treasure_chest_max_value", Kind::Int, 500},
      {"treasure_chest_min_level", Kind::Int, 2},
      {"game_service_leaderboard_unlock_min_level_completed", Kind::Int, 25},
      {"leaderboard_coin_reward_Fallback_config", Kind::Int, 25},
      {"leaderboard_coin_reward_Last_Fallback_config", Kind::Int, 50},
      {"leaderboard_available", Kind::Bool, 0},
      {"leaderboard_ids", Kind::String, 0},
      {"leaderboard_rewards", Kind::String, 0},
      {"leaderboard_size", Kind::Int, 100},
      {"lexical_iq_availability_min_level", Kind::Int, 10},
      {"profile_unlock_level", Kind::Int, 15},
      {"profile_min_character", Kind::Int, 2},
      {"profile_max_character", Kind::Int, 15},
      {"profile_welcom_pack_completed_avatar_count", Kind::Int, 1},
      {"profile_welcom_pack_avatar_part_count", Kind::Int, 6},
};

// Walks the expected list once to check each value through the service, then compares the list
// with the code's own table. The two passes catch different mistakes: a wrong value or type in the
// first, a missing, extra or moved row in the second.
TEST_F(BuiltInValuesTest, EveryKeyReadsByItsTypeWithItsDefault) {
  // The container has already started, yet the key is absent: starting does not fill the tables,
  // the request does.
  EXPECT_FALSE(values->HasIntValue("quiz_min_level"));
  request->Push();
  EXPECT_EQ(answers, 1);

  // Gathers the distinct keys, since a key written twice in the expected list would otherwise go
  // unnoticed in the loop.
  std::set<std::string> keys;
  for (const Expected& row : kExpected) {
    // Adds the key to any failure message below, because the same assertions run for every row.
    SCOPED_TRACE(row.key);
    keys.insert(row.key);
    switch (row.kind) {
      case Kind::Int:
        // Presence is asserted apart from the value, and absence from the string table shows that
        // the row was stored under one type and not copied to the other.
        EXPECT_TRUE(values->HasIntValue(row.key));
        EXPECT_EQ(values->GetIntValue(row.key), row.value);
        EXPECT_FALSE(values->HasStringValue(row.key));
        break;
      case Kind::Bool:
        // The row's integer becomes a bool by comparison with 1, so a row with 0 expects false.
        // The check after it makes sure that a flag cannot also be read as an integer 0 or 1.
        EXPECT_EQ(values->GetBoolValue(row.key), row.value == 1);
        EXPECT_FALSE(values->HasIntValue(row.key));
        break;
      case Kind::String:
        EXPECT_TRUE(values->HasStringValue(row.key));
        // Here the text just has to be present and not empty; its content is compared in the
        // wheel, leaderboard and grid tests.
        EXPECT_FALSE(values->GetStringValue(row.key).empty());
        EXPECT_FALSE(values->HasIntValue(row.key));
        break;
    }
    // Nothing goes to the long, double and float tables.
    EXPECT_THROW(values->GetFloatValue(row.key), Common::KeyNotFoundException);
    EXPECT_THROW(values->GetDoubleValue(row.key), Common::KeyNotFoundException);
    EXPECT_THROW(values->GetLongValue(row.key), Common::KeyNotFoundException);
  }
  // A set drops repeats, so one duplicated row among 157 would give 156 here.
  EXPECT_EQ(keys.size(), 157u);

  // The code's table holds exactly these keys, in this order.
  const auto table = BuiltInConfigValues();
  // Has to stop the test on a mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(table.size(), kExpected.size());
  // Order is part of the check, so inserting a row in the middle of the table means inserting it
  // at the same place in the expected list. Rows are reported from 1: index 0 appears as row 1.
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].key, kExpected[i].key) << "row " << i + 1;
}

// Shows that lookup does not fold case or normalise names. One key is written in mixed case among
// snake-case ones, so a well-meant renaming of it would break every reader of the stored value.
TEST_F(BuiltInValuesTest, KeysAreExactTexts) {
  request->Push();
  EXPECT_TRUE(values->HasIntValue("Currency1WelcomePack"));
  // Reads the same row through the named constant, which ties the constant's text to the literal
  // used above.
  EXPECT_EQ(values->GetIntValue(DefaultConfigKeys::Currency1WelcomePack), 200);
  // Neither the lower-case nor the snake-case spelling finds the value.
  EXPECT_FALSE(values->HasIntValue("currency1welcomepack"));
  EXPECT_FALSE(values->HasIntValue("currency1_welcome_pack"));
  // Reading an absent key throws instead of returning 0, so a misspelt key cannot pass for a real
  // value of 0.
  EXPECT_THROW(values->GetIntValue("currency1welcomepack"), Common::KeyNotFoundException);
  EXPECT_THROW(values->GetIntValue("no_such_key"), Common::KeyNotFoundException);
  EXPECT_EQ(values->GetIntValue(DefaultConfigKeys::QuizMinLevel), 20);
  // The constant's name and the key text need not match word for word: this one reads the
  // enter_in_game_at_first_launch row, whose expected value is 1.
  EXPECT_TRUE(values->GetBoolValue(DefaultConfigKeys::EnterInGameAtFirstGameLaunch));
}

// Uses the filler without a container or request, on six tables owned by the test, so the counts
// come from this one call and nothing else.
TEST(DefaultConfigValuesService, AddsEachRowToItsTableAndRefusesASecondFill) {
  ConfigValueTable<std::string> strings;
  ConfigValueTable<int32_t> ints;
  ConfigValueTable<int64_t> longs;
  ConfigValueTable<double> doubles;
  ConfigValueTable<float> floats;
  ConfigValueTable<bool> bools;
  DefaultConfigValuesService service;
  service.Initialize(strings, ints, longs, doubles, floats, bools);
  // Two wheels, two leaderboard texts and three grid constraints in five variants: 2 + 2 + 15 =
  // 19.
  EXPECT_EQ(strings.Count(), 19u);
  // The remainder of the 157 keys: 157 - 19 = 138 integers and flags together. Turning an integer
  // row into a flag keeps this sum, and the per-key test is what notices it.
  EXPECT_EQ(ints.Count() + bools.Count(), 138u);
  EXPECT_EQ(longs.Count() + doubles.Count() + floats.Count(), 0u);
  // The tables still hold the first fill, so the second one meets its own first key. This guards
  // against the filler being changed to overwrite values silently.
  EXPECT_THROW(service.Initialize(strings, ints, longs, doubles, floats, bools), Common::DuplicateKeyException);
}

// A reward reduced to three integers, so that rewards with different JSON members can be compared
// with the same code.
struct Reward {
  int type;
  int kind;  // currency type, timed discount type, or 0 for a flash sale
  int amount;  // amount, or minutes
};

// Takes the type from "rt" and picks the members of "rc" by it. For example
// {"rt":1,"rc":{"ct":4,"ca":2}} becomes {1, 4, 2}. A missing member makes at() throw, which fails
// the test instead of yielding a default.
Reward ReadReward(const json& reward) {
  const int type = reward.at("rt").get<int>();
  const json& config = reward.at("rc");
  if (type == 1) return {type, config.at("ct").get<int>(), config.at("ca").get<int>()};
  // Type 4 names its members differently: "t" for the kind and "d" for the minutes, so {4, 1, 15}
  // is kind 1 for 15 minutes.
  if (type == 4) return {type, config.at("t").get<int>(), config.at("d").get<int>()};
  // Each type other than 1 and 4 ends up here and must carry "d". The daily wheel's last row reads
  // as {5, 0, 1440}, with 0 standing in for the kind it lacks.
  return {type, 0, config.at("d").get<int>()};
}

TEST_F(BuiltInValuesTest, DailyWheelRewardsInOrderWithWeightsOf200) {
  request->Push();
  // Must be a value and not a reference: Json returns a temporary document, and a reference into
  // it would dangle after this statement.
  const json rows = Json(DefaultConfigKeys::DailyRewardValues).at("rws");
  struct Row {
    Reward reward;
    int weight;
  };
  // Coins 1, BonusRevealWord 2, BonusHint 3, BonusShuffle 4, TripleStars 6;
  // discounts BonusWordStarBoost 1, RevealLetter 2, RevealWord 3, Shuffle 4.
  const std::vector<Row> expected = {
      {{1, 1, 15}, 15}, {{1, 1, 20}, 15}, {{1, 1, 25}, 10}, {{1, 1, 30}, 8},  {{1, 4, 1}, 6},
      {{1, 3, 1}, 5},   {{1, 2, 1}, 5},   {{4, 1, 15}, 10}, {{4, 4, 15}, 6},  {{4, 2, 15}, 5},
      {{4, 3, 15}, 5},  {{1, 6, 1}, 10},  {{5, 0, 1440}, 100},
  };
  // Stops on a size mismatch, since the loop indexes the expected rows by the position in the
  // parsed ones.
  ASSERT_EQ(rows.size(), expected.size());
  int total = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const Reward reward = ReadReward(rows[i].at("rw"));
    EXPECT_EQ(reward.type, expected[i].reward.type);
    EXPECT_EQ(reward.kind, expected[i].reward.kind);
    EXPECT_EQ(reward.amount, expected[i].reward.amount);
    EXPECT_EQ(rows[i].at("pc").get<int>(), expected[i].weight);
    // Sums the parsed weights, not the expected ones, so the total below is a statement about the
    // stored text.
    total += rows[i].at("pc").get<int>();
  }
  // The first twelve rows add up to 100 and the last one alone adds another 100. Changing one
  // weight therefore needs a counterweight elsewhere, or a new total here.
  EXPECT_EQ(total, 200);
}

// Pins the exact text first and then its meaning, so a failure shows whether the text merely
// changed or its weights no longer add up.
TEST_F(BuiltInValuesTest, PremiumWheelIsTheGivenTextWithWeightsOf100) {
  request->Push();
  // Compared character by character, including the spaces after some commas; reformatting the JSON
  // fails here even when it parses to the same data.
  EXPECT_EQ(values->GetStringValue("premium_daily_bonus_values"),
            R"({"confs":[{"rws":[{"rt":1,"rc":{"ct":1, "ca":1400}},{"rt":1,"rc":{"ct":4, "ca":2}},{"rt":1,"rc":{"ct":3, "ca":2}},{"rt":1,"rc":{"ct":2, "ca":2}}],"pc":5},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1000}}],"pc":20},{"rws":[{"rt":1,"rc":{"ct":3, "ca":20}}],"pc":10},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1200}}],"pc":15},{"rws":[{"rt":1,"rc":{"ct":2, "ca":10}}],"pc":15},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1300}}],"pc":10},{"rws":[{"rt":1,"rc":{"ct":4, "ca":15}}],"pc":20},{"rws":[{"rt":1,"rc":{"ct":1, "ca":1400}}],"pc":5}]})");
  const json wheel = Json(DefaultConfigKeys::PremiumDailyRewardValues);
  ASSERT_EQ(wheel.at("confs").size(), 8u);
  int total = 0;
  for (const json& entry : wheel.at("confs")) {
    total += entry.at("pc").get<int>();
    // An entry may hold several rewards, as the first one does with four, but has one weight. That
    // is why the weight is added in the outer loop and the type is checked in the inner one.
    for (const json& reward : entry.at("rws")) EXPECT_EQ(ReadReward(reward).type, 1);
  }
  // 5 + 20 + 10 + 15 + 15 + 10 + 20 + 5 = 100.
  EXPECT_EQ(total, 100);
}

TEST_F(BuiltInValuesTest, LeaderboardRewardsAndIds) {
  request->Push();
  struct Rank {
    int first, last, coins;
  };
  // Both ends of a range are inclusive and the ranges join without gaps: ranks 1, 2 and 3 stand
  // alone, and 4 to 10 share one row with 50 coins.
  const std::vector<Rank> expected = {{1, 1, 500}, {2, 2, 300}, {3, 3, 150}, {4, 10, 50}};
  const json rows = Json(DefaultConfigKeys::LeaderboardRewards).at("rws");
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].at("lsr").get<int>(), expected[i].first);
    EXPECT_EQ(rows[i].at("ler").get<int>(), expected[i].last);
    // The reward has the same shape as a wheel reward. Type 1 with kind 1 is coins, so the amount
    // is the number of coins.
    const Reward reward = ReadReward(rows[i].at("lrw"));
    EXPECT_EQ(reward.type, 1);
    EXPECT_EQ(reward.kind, 1);
    EXPECT_EQ(reward.amount, expected[i].coins);
  }

  std::vector<std::string> ids;
  std::stringstream list(values->GetStringValue(DefaultConfigKeys::LeaderboardIds));
  // Splits at each comma. The last identifier needs no comma after it, and an empty field between
  // two commas would be kept and then fail the length check.
  for (std::string id; std::getline(list, id, ',');) ids.push_back(id);
  ASSERT_EQ(ids.size(), 52u);
  // Needed for the alternation check below to mean anything: a list repeating a single identifier
  // would otherwise pass it.
  EXPECT_NE(ids[0], ids[1]);
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(ids[i].size(), 18u);
    // Two identifiers alternate through the list: index 2 must equal index 0, and index 51 must
    // equal index 1.
    EXPECT_EQ(ids[i], ids[i % 2]) << "identifier " << i + 1;
  }
}

// Covers fifteen keys, three families in five variants. Comparing whole vectors checks length as
// well as order, and each list has 16 entries.
TEST_F(BuiltInValuesTest, GridGenerationConstraintsOfEveryLanguage) {
  request->Push();
  using List = std::vector<int>;
  const List playable = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
  const List reversed = {0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  // Differs from the common list in the fourth entry alone, which is 0 here and 1 there.
  const List reversedEnUs = {0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  const List reversedPlayable = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
  // The suffix is a std::string, not a char pointer, so that the comparison with "_en_US" below
  // compares text and not addresses.
  for (const std::string suffix : {"", "_en_US", "_fr_FR", "_it_IT", "_de_DE"}) {
    SCOPED_TRACE(suffix);
    // Builds the key from family and suffix, for example the playable-words family with "_fr_FR",
    // and copies the list out before the parsed document goes away.
    const auto read = [&](const std::string& family) {
      return Json(family + suffix).at("constraint").get<List>();
    };
    EXPECT_EQ(read("grid_generation_playable_words_count_at_start_constraint"), playable);
    EXPECT_EQ(read("grid_generation_total_reversed_words_count_constraint"),
              suffix == "_en_US" ? reversedEnUs : reversed);
    EXPECT_EQ(read("grid_generation_total_reversed_playable_words_count_at_start_constraint"), reversedPlayable);
  }
}

}  // namespace
