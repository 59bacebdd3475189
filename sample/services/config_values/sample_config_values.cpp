/*
 * Keeps the built-in tuning values as one constant array and copies them into the configuration
 * tables on request. Each entry pairs a key with a variant, and the alternative held by the
 * variant decides which table receives it, so the type chosen when a row is written also decides
 * which getter can read it later. The longer texts are separate constants that the array refers to
 * by view. Filling keeps no state of its own: it walks the array once from first to last and adds
 * to the tables it is given. The installer makes the filler available to the configuration
 * service.
 */
#include "sample/services/config_values/sample_config_values.h"

#include <array>

#include "engine/di/container.h"

namespace SampleGame::Scripts::DefaultConfig {

namespace {

// The overload picked here fixes the variant's alternative and with it the destination table. A
// bare string literal as the value would land in this overload, since pointer to bool is a
// built-in conversion and beats the one to string_view; texts must therefore be passed as
// string_view, as the named constants below are.
constexpr BuiltInConfigValue Row(std::string_view key, bool value) { return {key, value}; }
// The rows spell their numbers as int32_t{...}, which keeps the choice of this overload explicit
// and makes the compiler reject a constant that does not fit in 32 bits.
constexpr BuiltInConfigValue Row(std::string_view key, int32_t value) { return {key, value}; }
// Only the view is stored, not the characters, so the text must live as long as the array; the
// constants below refer to string literals, which last for the whole program.
constexpr BuiltInConfigValue Row(std::string_view key, std::string_view value) { return {key, value}; }

// Seven weighted boxes; a reward is {"rt": kind, "rc": its configuration}: currency 1
// {"ct": type, "ca": amount}, bonus discount 2 {"bdd", "bda"}, free product 3 {"fpd", "fpa"}.
constexpr std::string_view kDailyBonusValues =
    R"({"rws":[)"
    R"({"rw":{"rt":1,"rc":{"ct":1,"ca":250}},"pc":30},)"
    R"({"rw":{"rt":1,"rc":{"ct":1,"ca":400}},"pc":10},)"
    R"({"rw":{"rt":1,"rc":{"ct":1,"ca":500}},"pc":5},)"
    R"({"rw":{"rt":1,"rc":{"ct":2,"ca":1}},"pc":15},)"
    R"({"rw":{"rt":1,"rc":{"ct":2,"ca":3}},"pc":10},)"
    R"({"rw":{"rt":2,"rc":{"bdd":1,"bda":50}},"pc":15},)"
    R"({"rw":{"rt":3,"rc":{"fpd":24,"fpa":1}},"pc":15})"
    R"(]})";

// A plain comma-separated list, not JSON, without spaces or a closing comma. It is stored as one
// text, so splitting it is left to the reader.
constexpr std::string_view kLeaderboardIds = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";

// Rank ranges, each rewarded in Diamonds.
constexpr std::string_view kLeaderboardRewards =
    R"({"rws":[)"
    R"({"lsr":1,"ler":1,"lrw":{"rt":1,"rc":{"ct":1,"ca":500}}},)"
    R"({"lsr":2,"ler":2,"lrw":{"rt":1,"rc":{"ct":1,"ca":300}}},)"
    R"({"lsr":3,"ler":3,"lrw":{"rt":1,"rc":{"ct":1,"ca":150}}},)"
    R"({"lsr":4,"ler":10,"lrw":{"rt":1,"rc":{"ct":1,"ca":50}}})"
    R"(]})";

// Missions by type; each level's steps come from the variant whose range of completed
// levels holds the player's ("maxcl" -1: no upper bound).
constexpr std::string_view kMissionsConfiguration =
    R"({"Missions":[)"
    R"({"Id":1,"Levels":[)"
    R"({"LevelId":1,"RewardAmount":10,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":5},{"mincl":11,"maxcl":30,"ts":5},{"mincl":31,"maxcl":-1,"ts":5}]}},)"
    R"({"LevelId":2,"RewardAmount":40,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":10},{"mincl":11,"maxcl":30,"ts":10},{"mincl":31,"maxcl":-1,"ts":10}]}},)"
    R"({"LevelId":3,"RewardAmount":100,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":30}]}}]},)"
    R"({"Id":2,"Levels":[)"
    R"({"LevelId":1,"RewardAmount":10,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":-1,"ts":1}]}}]},)"
    R"({"Id":3,"Levels":[)"
    R"({"LevelId":2,"RewardAmount":40,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":3},{"mincl":11,"maxcl":30,"ts":3},{"mincl":31,"maxcl":-1,"ts":3}]}},)"
    R"({"LevelId":3,"RewardAmount":100,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":5},{"mincl":11,"maxcl":30,"ts":5},{"mincl":31,"maxcl":-1,"ts":5}]}}]})"
    R"(]})";

// In the order the values are added.
constexpr auto kBuiltInValues = std::to_array<BuiltInConfigValue>({
    Row("virtual_level_generation_loop_enabled", false),
    Row("virtual_level_generation_loop_start_level_index_to_loop_from", int32_t{4}),
    Row("daily_bonus_available", true),
    Row("daily_bonus_display_interval_hours", int32_t{24}),
    Row("daily_bonus_display_automatically", true),
    Row("daily_bonus_send_notification_available", true),
    Row("daily_bonus_values", kDailyBonusValues),
    Row("daily_bonus_min_level_to_show", int32_t{4}),
    Row("leaderboard_available", true),
    Row("leaderboard_ids", kLeaderboardIds),
    Row("leaderboard_rewards", kLeaderboardRewards),
    Row("leaderboard_size", int32_t{100}),
    Row("missions_configuration", kMissionsConfiguration),
    Row("Currency1WelcomePack", int32_t{10}),
    Row("Currency2WelcomePack", int32_t{1}),
    Row("stop_ads_popup_enabled", true),
    Row("stop_ads_popup_interstitial_count_before_first_display", int32_t{1}),
    Row("stop_ads_popup_interstitial_display_frequency", int32_t{1}),
    Row("rate_application_reminder_frequency", int32_t{20}),
    Row("rate_application_min_end_game_count", int32_t{10}),
    Row("ad_video_service_in_game_min_level_completed_to_fetch", int32_t{0}),
    Row("ad_banner_pause_enabled", false),
    Row("ad_banner_levels_enabled", true),
    Row("ad_banner_splash_enabled", true),
    Row("ad_banner_options_enabled", true),
    Row("ad_banner_rewarded_enabled", false),
    Row("ad_banner_ingame_enabled", false),
    Row("ad_banner_endgame_enabled", true),
    Row("ad_banner_shop_enabled", true),
    Row("ad_banner_theme_enabled", true),
    Row("ad_banner_quiz_enabled", true),
    Row("ad_banner_daily_puzzle_enabled", false),
    Row("ad_banner_profile_enabled", false),
    Row("ad_banner_collection_enabled", false),
    Row("ad_banner_min_level_completed_to_fetch", int32_t{2}),
    Row("notification_reminder_delay_minutes_1", int32_t{720}),
    Row("notification_reminder_delay_minutes_2", int32_t{1440}),
    Row("notification_reminder_delay_minutes_3", int32_t{2880}),
    Row("notification_reminder_delay_minutes_4", int32_t{4320}),
    Row("notification_reminder_delay_minutes_5", int32_t{10080}),
    Row("notification_reminder_delay_minutes_6", int32_t{14400}),
    Row("ad_interstitial_min_level_completed_to_fetch", int32_t{3}),
    Row("ad_interstitial_min_level_to_show", int32_t{5}),
    Row("ad_interstitial_endgame_to_splash_enabled", true),
    Row("ad_interstitial_endgame_to_ingame_retry_enabled", true),
    Row("ad_interstitial_endgame_to_ingame_next_enabled", true),
    Row("ad_interstitial_ingame_to_splash_next_enabled", true),
    Row("ad_interstitial_ingame_to_pause_next_enabled", false),
    Row("ad_interstitial_ingame_to_endgame_next_enabled", false),
    Row("ad_interstitial_levels_to_splash_next_enabled", false),
    Row("ad_interstitial_loading_to_splash_next_enabled", false),
    Row("ad_interstitial_options_to_splash_enabled", false),
    Row("ad_interstitial_pause_to_ingame_resume_enabled", false),
    Row("ad_interstitial_pause_to_ingame_retry_enabled", true),
    Row("ad_interstitial_pause_to_splash_enabled", false),
    Row("ad_interstitial_splash_to_ingame_enabled", false),
    Row("ad_interstitial_splash_to_options_enabled", false),
    Row("ad_interstitial_splash_to_level_enabled", false),
    Row("ad_interstitial_splash_to_theme_enabled", false),
    Row("ad_interstitial_endgame_to_quiz_enabled", false),
    Row("ad_interstitial_splash_to_quiz_enabled", false),
    Row("ad_interstitial_quiz_to_splash_enabled", false),
    Row("ad_interstitial_min_delay", int32_t{105}),
    Row("ad_interstitial_max_attempts_in_delay", int32_t{3}),
    Row("ad_interstitial_min_delay_for_come_back_on_application", int32_t{15}),
    Row("ad_interstitial_when_come_back_on_application", true),
    Row("ad_interstitial_min_delay_after_rewarded_result", int32_t{105}),
    Row("ad_interstitial_idle_mode_enabled", false),
    Row("ad_interstitial_idle_mode_delay_in_minutes", int32_t{5}),
    Row("ad_video_service_reward_currency_1", int32_t{50}),
    Row("quiz_question_count", int32_t{4}),
    Row("quiz_min_level", int32_t{20}),
    Row("quiz_level_frequency", int32_t{10}),
    Row("quiz_start_quiz_countdown_s", int32_t{5}),
    Row("quiz_continue_coins_price", int32_t{25}),
    Row("quiz_feature_unlocked_level", int32_t{3}),
    Row("enter_in_game_at_first_launch", true),
    Row("game_service_leaderboard_unlock_min_level_completed", int32_t{2}),
});

}  // namespace

// The span points at a constant array with static storage, so it stays valid for the whole program
// and a caller may keep it or the views inside it.
std::span<const BuiltInConfigValue> BuiltInConfigValues() { return kBuiltInValues; }

// The three unnamed tables are left untouched because no row can hold their types. Add refuses a
// key that its own table already has, so a key repeated with the same type stops the fill there,
// with the earlier rows already added. A key repeated with another type would go to a different
// table, which is why keys have to be kept unique across the whole array.
void DefaultConfigValuesInitializationService::Initialize(
    ::DefaultConfig::Runtime::ConfigValueTable<std::string>& stringDic,
    ::DefaultConfig::Runtime::ConfigValueTable<int32_t>& intDic, ::DefaultConfig::Runtime::ConfigValueTable<int64_t>&,
    ::DefaultConfig::Runtime::ConfigValueTable<double>&, ::DefaultConfig::Runtime::ConfigValueTable<float>&,
    ::DefaultConfig::Runtime::ConfigValueTable<bool>& boolDic) {
  // For example, the row "quiz_min_level" holds the int32_t 20: the text test gives null, the
  // number test succeeds, and 20 goes to the integer table.
  for (const BuiltInConfigValue& row : BuiltInConfigValues()) {
    // An owned copy of the viewed key. It is moved from in exactly one of the three branches, so
    // no branch sees an emptied key.
    std::string key(row.key);
    // get_if answers null for another alternative instead of throwing, which lets the chain try
    // the types in turn.
    if (const auto* text = std::get_if<std::string_view>(&row.value)) {
      stringDic.Add(std::move(key), std::string(*text));
    } else if (const auto* number = std::get_if<int32_t>(&row.value)) {
      intDic.Add(std::move(key), *number);
    } else {
      // With text and number ruled out, bool is the one alternative left, so this get cannot
      // throw. If a fourth type were added to the variant without its own branch, its rows would
      // arrive here and raise std::bad_variant_access.
      boolDic.Add(std::move(key), std::get<bool>(row.value));
    }
  }
}

void ConfigInstaller::InstallBindings(engine::di::Container& container) {
  // The contract it is bound to comes from the class's `Interfaces` alias, so the configuration
  // service can ask for the interface without knowing this class.
  container.BindInterfacesTo<DefaultConfigValuesInitializationService>().AsSingle().NonLazy();
}

}  // namespace SampleGame::Scripts::DefaultConfig
