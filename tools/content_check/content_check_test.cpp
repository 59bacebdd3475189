#include "tools/content_check/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/trie_builder.h"
#include "engine/io/asset_loader.h"
#include "engine/testing/test_bed.h"

namespace Velmora::ContentCheck {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTable =
    "Key,en_US,fr_FR\n"
    "Category_animals_Name,Animals,Animaux\n"
    "Greet,Hello {0},Bonjour {0}\n";

std::string Level(const char* id, const char* category, const char* words) {
  return std::string(R"({"LevelId": ")") + id + R"(", "CategoryId": ")" + category +
         R"(", "RequireAdDisplay": false, "RequiredCompletedLevels": 0, "Premium": false,
            "LevelConfigData": {"batch": "b", "index": 1, "nbWords": 2, "nbLetters": 6, "theme": "t",
                                "subTheme": "s", "words": )" +
         words + R"(, "treasureAmount": 0}})";
}

std::string Game(const std::string& levels) {
  return R"({"Version": "1", "CategoryConfigurations": [{"CategoryId": "animals", "ParentId": "", "ProductId": "",
            "SoftCurrencyCost": 0, "CategoryConfigData": {}}], "LevelConfigurations": [)" +
         levels + "]}";
}

std::string Daily(const char* date1, const char* date2) {
  const auto entry = [](const char* id, const char* date) {
    return std::string(R"({"LevelId": ")") + id + R"(", "Date": ")" + date +
           R"(", "LevelConfigData": {"batch": "b", "index": 1, "nbWords": 1, "nbLetters": 3, "theme": "t",
                                     "subTheme": "", "words": ["CAT"], "treasureAmount": 0}})";
  };
  return R"({"Version": "1", "LevelConfigurations": [)" + entry("d1", date1) + "," + entry("d2", date2) + "]}";
}

class ContentCheckTest : public ::testing::Test {
 protected:
  ContentCheckTest() { options.languages = {"en_US", "fr_FR"}; }

  void Put(const std::string& key, const std::string& file, const std::string& content, const char* kind) {
    std::ofstream(dir.Path() / file, std::ios::binary) << content;
    entries[key] = std::string(R"({"file": ")") + file + R"(", "kind": ")" + kind + "\"}";
  }
  void PutDictionary(const std::string& lang, const std::vector<std::string>& words) {
    const auto bytes = Lettora::Scripts::Runtime::Board::SerializeBitwiseSave(
        Lettora::Scripts::Runtime::Board::BuildBitwiseSave(words));
    Put("Bitwise_Dictionary_" + lang, lang + ".bin", std::string(bytes.begin(), bytes.end()), "binary");
  }
  /// A sound set: both languages, their dictionaries, the table.
  void PutSoundContent() {
    Put("Localization", "Localization.csv", kTable, "text");
    for (const char* lang : {"en_US", "fr_FR"}) {
      Put(std::string("gameConfiguration-") + lang, std::string("g-") + lang + ".json",
          Game(Level("a1", "animals", R"(["CAT", "DOG"])")), "json");
      Put(std::string("dailyGameConfiguration-") + lang, std::string("d-") + lang + ".json",
          Daily("2026-01-01", "2026-01-02"), "json");
      PutDictionary(lang, {"CAT", "DOG", "COW"});
    }
  }
  ContentCheckReport Check() {
    std::string manifest = "{";
    for (const auto& [key, entry] : entries)
      manifest += (manifest.size() > 1 ? "," : "") + ("\"" + key + "\": " + entry);
    std::ofstream(dir.Path() / "manifest.json") << manifest << "}";
    auto loader = engine::io::AssetLoader::FromManifestFiles({dir.Path() / "manifest.json"}, loop.Loop());
    EXPECT_TRUE(loader.Ok());
    for (const auto& [key, entry] : entries) {
      if (entry.find("json") != std::string::npos) options.jsonAssetKeys.push_back(key);
    }
    return CheckPackagedContent(loader.Value(), options);
  }
  /// The reasons reported for an asset, joined.
  static std::string Reasons(const ContentCheckReport& report) {
    std::string all;
    for (const auto& issue : report.issues) all += ToString(issue) + "\n";
    return all;
  }

  engine::testing::TestBed loop;
  engine::testing::TempDir dir;
  std::map<std::string, std::string> entries;
  ContentCheckOptions options;
};

TEST_F(ContentCheckTest, SoundContentPasses) {
  PutSoundContent();
  const auto report = Check();
  EXPECT_TRUE(report.Ok()) << Reasons(report);
  EXPECT_FALSE(report.checked.empty());
}

TEST_F(ContentCheckTest, ReportsEveryFaultOfTheLevelContent) {
  PutSoundContent();
  Put("gameConfiguration-fr_FR", "g-fr_FR.json",
      Game(Level("a1", "animals", R"(["Cat", "DOG", "DOG", "ÉTÉ", "HORSE"])") + "," + Level("a2", "animals", "[]")),
      "json");
  Put("dailyGameConfiguration-en_US", "d-en_US.json", Daily("2026-01-01", "2026-01-01"), "json");
  Put("dailyGameConfiguration-fr_FR", "d-fr_FR.json", Daily("2026-01-01", "2026-02-30"), "json");
  const std::string reasons = Reasons(Check());
  for (const char* expected : {
           "asset gameConfiguration-fr_FR (fr_FR): level \"a1\": \"Cat\" is not in the normal form",
           "level \"a1\": \"DOG\" is listed twice",
           "level \"a1\": \"ÉTÉ\" is not in the normal form",
           "level \"a1\": \"HORSE\" is not a word of the fr_FR dictionary",
           "level \"a2\" has no words",
           "asset dailyGameConfiguration-en_US (en_US): the levels \"d1\" and \"d2\" share a day",
           "asset dailyGameConfiguration-fr_FR (fr_FR): the daily level \"d2\" has the date \"2026-02-30\"",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
}

TEST_F(ContentCheckTest, ReportsBrokenAndMissingAssets) {
  PutSoundContent();
  Put("gameConfiguration-en_US", "g-en_US.json", Game(Level("a1", "birds", R"(["CAT"])")), "json");
  Put("dailyGameConfiguration-en_US", "d-en_US.json", "{\"Version\": ", "text");
  entries.erase("dailyGameConfiguration-fr_FR");
  entries.erase("Bitwise_Dictionary_fr_FR");
  std::string wide = Game(Level("a1", "animals", R"(["CAT"])"));
  wide.replace(wide.find("\"nbWords\": 2"), 12, "\"nbWords\": 1e10");
  Put("gameConfiguration-fr_FR", "g-fr_FR.json", wide, "json");
  const std::string reasons = Reasons(Check());
  for (const char* expected : {
           "asset gameConfiguration-en_US (en_US): the level \"a1\" names the category \"birds\"",
           "asset gameConfiguration-fr_FR (fr_FR): [json.exception.type_error.302] \"nbWords\" must be an integer",
           "asset dailyGameConfiguration-en_US (en_US): is not JSON",
           "asset dailyGameConfiguration-fr_FR (fr_FR): cannot be loaded",
           "asset Bitwise_Dictionary_fr_FR (fr_FR): is not packaged",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
}

TEST_F(ContentCheckTest, ReportsFaultsOfTheLocalisationTable) {
  PutSoundContent();
  Put("Localization", "Localization.csv",
      "Key,en_US\nCategory_animals_Name,Animals\nGreet,Hello {0\nGreet,Again\nEmpty,\n", "text");
  const std::string reasons = Reasons(Check());
  for (const char* expected : {
           "asset Localization (en_US): Localization error: Key \"Greet\" is duplicated",
           "asset Localization (en_US): the text of \"Greet\" is not a valid format",
           "asset Localization (en_US): the key \"Empty\" has no text",
           "asset Localization (fr_FR): Impossible to find lang fr_FR in localization file",
           "asset gameConfiguration-fr_FR (fr_FR): the category \"animals\" has no text \"Category_animals_Name\"",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
}

TEST_F(ContentCheckTest, ChecksConfigurationAssetsThatReferToEachOther) {
  PutSoundContent();
  Put("ConfigA", "a.json", R"({"type": "UnionConfigScriptableObject", "subconfigs": ["ConfigB"]})", "json");
  Put("ConfigB", "b.json", R"({"type": "UnionConfigScriptableObject", "subconfigs": ["ConfigA"]})", "json");
  Put("Other", "o.json", R"({"type": "NotAConfig"})", "json");
  const std::string reasons = Reasons(Check());
  EXPECT_NE(
      reasons.find("asset ConfigA: Configuration assets refer to each other in a cycle: ConfigA -> ConfigB -> ConfigA"),
      std::string::npos)
      << reasons;
  EXPECT_EQ(reasons.find("Other"), std::string::npos) << reasons;
}

}  // namespace
}  // namespace Velmora::ContentCheck
