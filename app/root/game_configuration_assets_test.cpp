/*
 * Checks the icon lookup, the two quiz delegates and the lattice type delegate directly, without a
 * scene or a container. The icon cases run from a table, the minimum level comes from a small
 * in-memory service, and the lattice type is asked of levels built by hand.
 */
#include "app/root/game_configuration_assets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shared/levels/level_config_data.h"

namespace Lettora::Scripts::Runtime::Configuration {
namespace {

// Each case is a list of entry names searched for "coins" in "fr_FR", so the order of the names is
// what is being tested.
TEST(ShopIconsTest, LanguageEntryFirstElseTheLastPlainEntryElseNone) {
  using Icon = ShopProductButtonConfigurationScript::ConfigIcon;
  struct Case {
    std::vector<std::string> names;
    std::optional<size_t> expected;  // index of the entry returned
  };
  const Case cases[] = {
      {{"coins", "coins_fr_FR"}, 1},           // the language entry after the plain one
      {{"coins_fr_FR", "coins"}, 0},           // and before it
      {{"coins", "other", "coins"}, 2},        // two plain entries: the later one
      {{"coins_fr_FR", "coins_fr_FR"}, 0},     // the first language entry is returned at once
      {{"other", "coins_de_DE"}, std::nullopt},
  };
  for (const Case& c : cases) {
    ShopProductButtonConfigurationScript icons;
    // The entry's index is stored as its width, which lets the result be traced to its position
    // even when two entries share a name: for "coins", "other", "coins" the later one is found by
    // size.x == 2.
    for (size_t i = 0; i < c.names.size(); ++i) icons.configIcon.push_back(Icon{c.names[i], nullptr, {float(i), 0}, false, false});
    auto found = icons.GetConfigIconById("coins", "fr_FR");
    // Stops the test on a mismatch, so `c.expected` certainly holds a value when it is
    // dereferenced below.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.names.size();
    if (found) {
      EXPECT_EQ(found->size.x, float(*c.expected)) << c.names[*c.expected];
    }
  }
}

TEST(QuizDelegatesTest, LanguagesAndMinimumLevel) {
  auto forLanguage = MakeQuizAvailableForLanguage();
  const std::map<std::string, bool> languages{{"en_US", true}, {"fr_FR", true}, {"it_IT", true}, {"de_DE", true},
                                              {"en_GB", false}, {"fr_CA", false}, {"es_ES", false}, {"", false}};
  // The delegate takes a pointer, so the map's key is passed by address. The empty string takes
  // the same path as an unknown code, while null below has its own branch.
  for (const auto& [code, expected] : languages) EXPECT_EQ(forLanguage(&code), expected) << code;
  EXPECT_FALSE(forLanguage(nullptr));

  // Answers only the integer lookup in earnest; the other getters return fixed values because the
  // delegate does not use them.
  struct Values final : ::DefaultConfig::Runtime::IConfigValuesService {
    int minLevel = 20;
    std::string GetStringValue(std::string_view) const override { return {}; }
    int64_t GetLongValue(std::string_view) const override { return 0; }
    bool HasStringValue(std::string_view) const override { return false; }
    bool HasIntValue(std::string_view) const override { return true; }
    // Any other key yields -1, so a delegate asking for the wrong one would accept level 19 and
    // fail the test.
    int32_t GetIntValue(std::string_view key) const override { return key == "quiz_min_level" ? minLevel : -1; }
    double GetDoubleValue(std::string_view) const override { return 0; }
    double GetFloatValue(std::string_view) const override { return 0; }
    bool GetBoolValue(std::string_view) const override { return false; }
  };
  auto values = std::make_shared<Values>();
  auto forLevel = MakeQuizAvailableForLevel(values);
  // The limit itself counts as open: 20 >= 20 holds, 19 >= 20 does not.
  EXPECT_TRUE(forLevel(20));
  EXPECT_FALSE(forLevel(19));
  // The delegate and this test share one service object, so the change reaches the existing
  // delegate. Had it kept the earlier 20, level 5 would still be refused.
  values->minLevel = 5;  // read at each call
  EXPECT_TRUE(forLevel(5));
}

TEST(LatticeTypeTest, DailyLevelsAreDailyPuzzlesAndEverythingElseNormal) {
  using Levels::LevelConfigData;
  auto delegate = MakeLatticeTypeDelegate<LevelConfigData>();
  // Both levels carry this same payload, so the differing results cannot come from the level's
  // data.
  auto payload = std::make_shared<LevelConfigData>("b", 1, 2, 9, "t", "s", std::vector<std::string>{"CAT", "DOG"}, 0);
  Common::LevelConfig::LevelConfiguration<LevelConfigData> classic(
      0, "l1", "c1", Common::LevelConfig::LevelType::Classic, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0, false);
  Common::LevelConfig::LevelConfiguration<LevelConfigData> daily(
      0, "d1", "", Common::LevelConfig::LevelType::DailyPuzzle, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0, false);
  EXPECT_EQ(delegate(&classic), "normal");
  EXPECT_EQ(delegate(&daily), "daily_puzzle");
  // No level at all counts as normal, so callers may ask before one is loaded.
  EXPECT_EQ(delegate(nullptr), "normal");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Configuration
