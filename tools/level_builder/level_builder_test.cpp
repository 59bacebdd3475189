/*
 * Tests the level builder from theme text to finished assets: parsing word lists, planning levels,
 * writing the configurations and updating the localisation table. The planning and writing tests
 * run on made-up themes, so they do not depend on shipped word lists, and most check rules that
 * hold for a whole plan instead of fixed levels. The writer test loads its output through the
 * configuration classes, so writer and readers have to agree on the field names. Each test builds
 * its own content and plan, and none relies on another having run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/io/json_parse.h"
#include "platform/config/game_configuration_asset.h"
#include "tools/content_check/level_payload.h"
#include "tools/level_builder/asset_writer.h"
#include "tools/level_builder/content_rules.h"
#include "tools/level_builder/level_plan.h"
#include "tools/level_builder/theme_sources.h"

namespace Velmora::Content {
namespace {

/// A theme of `count` made-up words of three to eight letters, none inside another.
Theme MadeUpTheme(const std::string& id, int count) {
  Theme theme{id, "Theme " + id, {}};
  for (int i = 0; i < count; ++i) {
    std::string word;
    // Writes i in base 26 with the lowest digit first and at least two letters: 0 gives AA, 5
    // gives FA and 27 gives BB. The fixed width for small i keeps the words of a theme distinct.
    for (int n = i; word.size() < 2 || n > 0; n /= 26) word += static_cast<char>('A' + n % 26);
    word = "Q" + word + std::string(static_cast<size_t>(i % 5), 'Z');  // lengths 3..8
    theme.words.push_back({word, word.substr(0, std::min<size_t>(word.size(), kMaxWordLength)), i + 2});
  }
  return theme;
}

LanguageContent MadeUpContent(int themes) {
  LanguageContent content{"en_US", {}};
  // 45 words a theme lies above the minimum of 40, so the planner gets themes of a size the rules
  // allow.
  for (int t = 0; t < themes; ++t) content.themes.push_back(MadeUpTheme("t" + std::to_string(t), 45));
  return content;
}

TEST(ThemeSources, ReportsEveryBadLineWithItsNumber) {
  const std::string text =
      "# comment\n"
      "Animals\n"
      "cat\n"
      "ox\n"            // line 4: too short
      "hippopotamus\n"  // line 5: too long
      "Cat\n"           // line 6: twice
      "ca✓t\n"          // line 7: no spelling
      "zzq\n";          // line 8: not a word
  std::vector<SourceError> errors;
  // The lookup is asked for the normal form, ZZQ, not for the spelling in the file.
  const auto lookup = [](std::string_view word) { return word != "ZZQ"; };
  const Theme theme = ParseThemeFile(text, "animals.txt", "animals", "en_US", lookup, errors);
  EXPECT_EQ(theme.name, "Animals");
  ASSERT_EQ(theme.words.size(), 1u);
  EXPECT_EQ(theme.words[0].line, 3);
  std::vector<std::string> lines;
  for (const auto& error : errors) lines.push_back(error.ToString());
  // Has to stop the test on a mismatch, because the loop below indexes the six expected texts by
  // the number of errors found.
  ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
  const char* expected[] = {"animals.txt:4: \"ox\" has 2 letters", "animals.txt:5: \"hippopotamus\" has 12 letters",
                            "animals.txt:6: \"Cat\" is listed twice", "animals.txt:7: \"ca✓t\" holds a character",
                            "animals.txt:8: \"zzq\" (ZZQ) is not in the en_US dictionary",
                            "animals.txt: has 1 usable words; a theme needs at least 40"};
  // Only the start of each message is fixed, so its ending can be reworded without touching this
  // test.
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i];
}

// The first line is the theme's name, so two words remain. Passing nullptr as the lookup leaves
// the dictionary out. One letter may become two: Käse turns into KAESE and Soße into SOSSE, while
// the accent of crème is simply dropped. The error list is not examined here, since two words are
// far below a theme's minimum.
TEST(ThemeSources, SpellsWordsInTheBoardsNormalForm) {
  std::vector<SourceError> errors;
  const Theme german = ParseThemeFile("Essen\nKäse\nSoße\n", "f", "food", "de_DE", nullptr, errors);
  const Theme french = ParseThemeFile("Cuisine\nœuf\ncrème\n", "f", "food", "fr_FR", nullptr, errors);
  ASSERT_EQ(german.words.size(), 2u);
  EXPECT_EQ(german.words[0].normal, "KAESE");
  EXPECT_EQ(german.words[1].normal, "SOSSE");
  ASSERT_EQ(french.words.size(), 2u);
  EXPECT_EQ(french.words[0].normal, "OEUF");
  EXPECT_EQ(french.words[1].normal, "CREME");
}

TEST(ThemeSources, IndexRefusesBadAndRepeatedIds) {
  std::vector<SourceError> errors;
  const auto ids = ParseThemeIndex("animals\n# c\nFood\nanimals\nsea\n", "themes.txt", errors);
  EXPECT_EQ(ids, (std::vector<std::string>{"animals", "sea"}));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].line, 3);
  EXPECT_EQ(errors[1].line, 4);
}

TEST(LevelPlan, FollowsTheCurveAndTheLevelRules) {
  const LanguageContent content = MadeUpContent(40);
  const LevelPlan plan = PlanLevels(content, PlanOptions{});
  // Must hold before front() and back() are used, which are undefined on an empty plan.
  ASSERT_EQ(plan.classic.size(), static_cast<size_t>(kClassicLevelCount));
  const PlannedLevel& tutorial = plan.classic.front();
  EXPECT_EQ(tutorial.words.size(), static_cast<size_t>(kTutorialWordCount));
  EXPECT_EQ(tutorial.treasureAmount, 0);
  std::set<std::string> ids;
  int earlyCoinLevels = 0;
  for (const PlannedLevel& level : plan.classic) {
    EXPECT_TRUE(ids.insert(level.id).second) << level.id;
    EXPECT_GE(level.words.size(), 3u);
    EXPECT_LE(level.words.size(), static_cast<size_t>(kMaxWordsPerLevel));
    for (const auto& word : level.words) EXPECT_LE(word.size(), static_cast<size_t>(kMaxWordLength)) << word;
    // Level numbers start at 1, so a level n past the free ones asks for the n - 1 levels before
    // it.
    EXPECT_EQ(level.requiredCompletedLevels, level.index <= kFreeLevelCount ? 0 : level.index - 1);
    // Chapters follow the ring of themes.
    EXPECT_EQ(level.categoryId, content.themes[static_cast<size_t>((level.index - 1) / kChapterSize % 40)].id);
    // The first level has no coins by rule, so this looks for at least one reward among the other
    // early levels.
    if (level.index <= 20 && level.treasureAmount > 0) ++earlyCoinLevels;
  }
  EXPECT_GT(earlyCoinLevels, 0);
  EXPECT_EQ(plan.classic.back().words.size() >= 14, true);
  EXPECT_EQ(ClassicShape(1).maxWordLength < ClassicShape(400).maxWordLength, true);
  // Adds up three neighbouring levels on each side, so the amount of one single level does not
  // decide the comparison.
  EXPECT_LT(ClassicShape(50).coins + ClassicShape(51).coins + ClassicShape(52).coins,
            ClassicShape(350).coins + ClassicShape(351).coins + ClassicShape(352).coins);
}

TEST(LevelPlan, DailyLevelsCoverEveryDayAndVaryWithinAWeek) {
  const LanguageContent content = MadeUpContent(40);
  const LevelPlan plan = PlanLevels(content, PlanOptions{});
  // December 2026 has 31 days and 2027 has 365, which makes 396 with both ends included.
  ASSERT_EQ(plan.daily.size(), 396u);  // 2026-12-01 .. 2027-12-31
  EXPECT_EQ(plan.daily.front().date, "2026-12-01");
  EXPECT_EQ(plan.daily.back().date, "2027-12-31");
  std::set<std::set<std::string>> classicSets;
  // Sets ignore the order of words, so a daily level that merely shuffles a classic level's words
  // counts as a repeat.
  for (const auto& level : plan.classic) classicSets.insert({level.words.begin(), level.words.end()});
  for (size_t i = 0; i < plan.daily.size(); ++i) {
    EXPECT_FALSE(classicSets.contains({plan.daily[i].words.begin(), plan.daily[i].words.end()})) << plan.daily[i].id;
    // Compares each day with the six after it, so any seven days in a row must have seven
    // different themes. The minimum cuts the window short at the end of the list.
    for (size_t j = i + 1; j < std::min(plan.daily.size(), i + 7); ++j) {
      EXPECT_NE(plan.daily[i].themeName, plan.daily[j].themeName) << plan.daily[i].id << " " << plan.daily[j].id;
    }
  }
}

TEST(LevelPlan, SameSeedSameLevelsOtherSeedOtherLevels) {
  const LanguageContent content = MadeUpContent(40);
  // Joins the word lists of classic and daily levels in plan order, so a difference in one word,
  // or only in the order of words, makes two plans unequal.
  const auto words = [&](uint64_t seed) {
    PlanOptions options;
    options.seed = seed;
    const LevelPlan plan = PlanLevels(content, options);
    std::vector<std::vector<std::string>> all;
    for (const auto& level : plan.classic) all.push_back(level.words);
    for (const auto& level : plan.daily) all.push_back(level.words);
    return all;
  };
  // Both sides are planned afresh, so a planner drawing on anything that changes between calls,
  // such as a clock or shared random state, would fail here.
  EXPECT_EQ(words(7), words(7));
  EXPECT_NE(words(7), words(8));
}

TEST(AssetWriter, WrittenAssetsLoadWithTheGamesReaders) {
  namespace Levels = Common::LevelConfig;
  using Payload = ContentCheck::LevelPayload;
  LanguageContent content = MadeUpContent(40);
  // The name must change before planning, because the level carries the theme name it was planned
  // with. The first chapter uses themes[0], so the quotes show up in the first level checked
  // below.
  content.themes[0].name = "Animaux \"sauvages\"";  // quotes survive the writing
  const LevelPlan plan = PlanLevels(content, PlanOptions{});
  const auto game = Levels::GameConfigurationScriptableObject<Payload, ContentCheck::CategoryPayload>::FromJson(
      engine::io::ParseJson(WriteGameConfiguration(content, plan.classic)));
  ASSERT_EQ(game.LevelConfigurations.size(), plan.classic.size());
  ASSERT_EQ(game.CategoryConfigurations.size(), 40u);
  const auto& first = game.LevelConfigurations.front();
  EXPECT_EQ(first.LevelConfigData->words, plan.classic.front().words);
  EXPECT_EQ(first.LevelConfigData->theme, "Animaux \"sauvages\"");
  EXPECT_EQ(first.LevelConfigData->nbWords, 3);
  const auto daily = Levels::DailyGameConfigurationScriptableObject<Payload>::FromJson(
      engine::io::ParseJson(WriteDailyConfiguration(plan.daily)));
  ASSERT_EQ(daily.LevelConfigurations.size(), plan.daily.size());
  EXPECT_EQ(daily.LevelConfigurations.front().Date, "2026-12-01");
}

// Both new rows go where Category_old_Name stood, in ring order and not in table order, and the
// old food row further down disappears. The Loading line keeps its quoted comma because lines are
// copied whole, while "Sea, beach" gains quotes as it is written.
TEST(AssetWriter, CategoryTextsReplaceTheOldRowsAndKeepTheRest) {
  const std::string table =
      "# texts\n"
      "Key,en_US,fr_FR\n"
      "Greet,Hello,Bonjour\n"
      "Category_old_Name,Old,Vieux\n"
      "Loading,\"Wait, please\",Patientez\n"
      "Category_food_Name,Food,Cuisine\n";
  const ThemeNames names{{"food", {{"en_US", "Food"}, {"fr_FR", "Nourriture"}}},
                         {"sea", {{"en_US", "Sea, beach"}, {"fr_FR", "La mer"}}}};
  EXPECT_EQ(UpdateCategoryTexts(table, {"sea", "food"}, names),
            "# texts\n"
            "Key,en_US,fr_FR\n"
            "Greet,Hello,Bonjour\n"
            "Category_sea_Name,\"Sea, beach\",La mer\n"
            "Category_food_Name,Food,Nourriture\n"
            "Loading,\"Wait, please\",Patientez\n");
  // Without a header the language columns are unknown, so the table is refused even though a row
  // could be appended.
  EXPECT_THROW(UpdateCategoryTexts("Greet,Hello\n", {"sea"}, names), std::runtime_error);
}

TEST(AssetWriter, CategoryTextsKeepTheHandWrittenRowsOfTheSamplesCategories) {
  // In the first call sea is neither a theme nor a kept id, so its row is dropped. In the second
  // it is both, and the theme's name "The sea" replaces the old "Sea".
  const std::string table =
      "Key,en_US,fr_FR\n"
      "Category_food_Name,Food,Cuisine\n"
      "Category_colours_Name,Colours,Couleurs\n"
      "Category_sea_Name,Sea,Mer\n"
      "Greet,Hello,Bonjour\n"
      "Category_shapes_Name,Shapes,Formes\n";
  const ThemeNames names{{"food", {{"en_US", "Food"}, {"fr_FR", "Nourriture"}}},
                         {"sea", {{"en_US", "The sea"}, {"fr_FR", "La mer"}}}};
  // The shipped rows move together to the first category row; the sample's stay where they were.
  EXPECT_EQ(UpdateCategoryTexts(table, {"food"}, names, {"colours", "shapes"}),
            "Key,en_US,fr_FR\n"
            "Category_food_Name,Food,Nourriture\n"
            "Category_colours_Name,Colours,Couleurs\n"
            "Greet,Hello,Bonjour\n"
            "Category_shapes_Name,Shapes,Formes\n");
  // A sample category that is also a theme is the builder's to write.
  EXPECT_EQ(UpdateCategoryTexts(table, {"food", "sea"}, names, {"colours", "shapes", "sea"}),
            "Key,en_US,fr_FR\n"
            "Category_food_Name,Food,Nourriture\n"
            "Category_sea_Name,The sea,La mer\n"
            "Category_colours_Name,Colours,Couleurs\n"
            "Greet,Hello,Bonjour\n"
            "Category_shapes_Name,Shapes,Formes\n");
  // A sample category with no row would show its key on screen.
  EXPECT_THROW(UpdateCategoryTexts(table, {"food"}, names, {"colours", "stars"}), std::runtime_error);
}

// shapes comes before colours in the result, which shows that the ids are not sorted.
TEST(AssetWriter, CategoryIdsAreReadFromAConfigurationInItsOrder) {
  EXPECT_EQ(CategoryIdsOf(R"({"LevelConfigurations": [], "CategoryConfigurations": [
              {"CategoryId": "shapes", "ParentId": ""}, {"CategoryId": "colours"}]})"),
            (std::vector<std::string>{"shapes", "colours"}));
  // The texts fail at different points: nothing to parse, an unclosed object, a missing list, a
  // missing id and an id that is a number. They raise different exception types, so any exception
  // is accepted.
  for (const char* bad : {"", "{", R"({"LevelConfigurations": []})", R"({"CategoryConfigurations": [{"Id": "x"}]})",
                          R"({"CategoryConfigurations": [{"CategoryId": 3}]})"}) {
    EXPECT_ANY_THROW(CategoryIdsOf(bad)) << bad;
  }
}

}  // namespace
}  // namespace Velmora::Content
