/*
 * Runs the packaged-content check on small asset sets written to a temporary folder and searches
 * its report for expected text. Free functions build the JSON; the fixture's Put writes a file and
 * records its manifest entry, and Check writes the manifest, loads it and runs the check with the
 * current options. A fixture test starts from sound content, then replaces or erases assets and
 * changes options before it calls Check. Expected reasons are matched as substrings, so extra
 * issues pass unless a test rules them out. The remaining tests call the source scan and the level
 * generator directly, without assets.
 */
#include "tools/content_check/content_check.h"
#include "tools/content_check/source_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/trie_builder.h"
#include "engine/io/asset_loader.h"
#include "engine/testing/test_bed.h"
#include "tools/content_check/level_generation.h"

namespace Velmora::ContentCheck {
namespace {

namespace fs = std::filesystem;

// The header names the same two languages the fixture checks. The category row must stay: the
// check wants a Category_animals_Name text for the one category that Game declares.
constexpr const char* kTable =
    "Key,en_US,fr_FR\n"
    "Category_animals_Name,Animals,Animaux\n"
    "Greet,Hello {0},Bonjour {0}\n";

// The words argument is pasted in as raw JSON, so callers pass a whole array such as ["CAT",
// "DOG"] and can also pass an empty one. The counts nbWords and nbLetters are fixed text and do
// not follow the words given.
std::string Level(const char* id, const char* category, const std::string& words, int coins = 0) {
  return std::string(R"({"LevelId": ")") + id + R"(", "CategoryId": ")" + category +
         R"(", "RequireAdDisplay": false, "RequiredCompletedLevels": 0, "Premium": false,
            "LevelConfigData": {"batch": "b", "index": 1, "nbWords": 2, "nbLetters": 6, "theme": "t",
                                "subTheme": "s", "words": )" +
         words + R"(, "treasureAmount": )" + std::to_string(coins) + "}}";
}

// Declares the single category "animals" around the given levels. A level that names another
// category is therefore a fault, which the broken-asset test uses. Several levels must arrive
// already joined with commas.
std::string Game(const std::string& levels) {
  return R"({"Version": "1", "CategoryConfigurations": [{"CategoryId": "animals", "ParentId": "", "ProductId": "",
            "SoftCurrencyCost": 0, "CategoryConfigData": {}}], "LevelConfigurations": [)" +
         levels + "]}";
}

// Only the date has no default, so a test can write {"2027-01-01"} and spell out a theme or words
// just where they matter.
struct DailyEntry {
  const char* date;
  const char* theme = nullptr;  ///< the level id when not given
  const char* words = R"(["CAT"])";
};

// Ids follow the order of the list, not the dates: the third entry is "d3" even when its date is
// the earliest. Expected messages rely on this numbering.
std::string Daily(const std::vector<DailyEntry>& entries) {
  std::string levels;
  int n = 0;
  for (const DailyEntry& entry : entries) {
    const std::string id = "d" + std::to_string(++n);
    // The theme falls back to the id, which differs for each entry, so two levels share a theme
    // only when a test asks for it.
    levels += std::string(levels.empty() ? "" : ",") + R"({"LevelId": ")" + id + R"(", "Date": ")" + entry.date +
              R"(", "LevelConfigData": {"batch": "b", "index": 1, "nbWords": 1, "nbLetters": 3, "theme": ")" +
              (entry.theme ? entry.theme : id) + R"(", "subTheme": "", "words": )" + entry.words +
              R"(, "treasureAmount": 0}})";
  }
  return R"({"Version": "1", "LevelConfigurations": [)" + levels + "]}";
}

// Shorthand for two levels, "d1" and "d2", with distinct themes and the word CAT. CAT alone is not
// the word set of the classic level, so sound content raises no repeat.
std::string Daily(const char* date1, const char* date2) { return Daily({{date1}, {date2}}); }

// The answers are the inside of a JSON array without its brackets, which lets a test pass two
// answers or answers with several parts. Index and id are separate so that either can be repeated
// alone.
std::string QuizEntry(int index, const std::string& id, const std::string& question = "The {0}.",
                      const std::string& answers = R"("a", "b", "c")", int right = 0) {
  return R"({"Index": )" + std::to_string(index) + R"(, "Id": ")" + id + R"(", "Category": "c", "Question": ")" +
         question + R"(", "RightAnswer": )" + std::to_string(right) + R"(, "Answers": [)" + answers + "]}";
}

/// Two quizzes of four.
std::string Quiz(const std::string& lang, std::vector<std::string> replaced = {}) {
  std::string entries;
  for (int index = 1; index <= 8; ++index) {
    // Question numbers start at 1 while positions in the replacement list start at 0.
    const size_t at = static_cast<size_t>(index - 1);
    // An empty replacement, or a list shorter than eight, leaves the sound entry in place. With
    // six replacements for "en", the last two entries are still number 7 "en7" and number 8 "en8".
    const std::string entry =
        at < replaced.size() && !replaced[at].empty() ? replaced[at] : QuizEntry(index, lang + std::to_string(index));
    entries += (entries.empty() ? "" : ",") + entry;
  }
  return R"({"QuizEntries": [)" + entries + "]}";
}

// Each test gets its own fixture, and so its own folder, manifest entries and options; nothing
// carries over from one test to the next.
class ContentCheckTest : public ::testing::Test {
 protected:
  ContentCheckTest() { options.languages = {"en_US", "fr_FR"}; }

  // Putting a key again replaces its manifest entry, and reusing the file name overwrites the
  // content, which is how tests swap one sound asset for a faulty one. The manifest itself is not
  // written here, so a Put after Check has no effect until the next Check.
  void Put(const std::string& key, const std::string& file, const std::string& content, const char* kind) {
    // Binary mode keeps dictionary bytes unchanged on platforms that translate line ends. The
    // temporary stream closes at the end of this statement, so the content is on disk before
    // anything reads it.
    std::ofstream(dir.Path() / file, std::ios::binary) << content;
    entries[key] = std::string(R"({"file": ")") + file + R"(", "kind": ")" + kind + "\"}";
  }
  // Builds a real dictionary with the board's own builder and serializer, so the check reads the
  // same format here as from the builder's output.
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
      // Holds more words than the sound level uses, because other tests need them. LONGWORDS is
      // listed so that a level containing it is at fault for its nine letters and not for being
      // unknown.
      PutDictionary(lang, {"CAT", "DOG", "COW", "HORSE", "SHEEP", "LONGWORDS"});
      Put(std::string("QuizConfiguration_") + lang, std::string("q-") + lang + ".json", Quiz(lang), "json");
    }
  }
  // Must run after all Put and erase calls, since the manifest is made from the entries as they
  // are now. It also appends to options.jsonAssetKeys, so a second call in one test has to clear
  // that list first or the keys are listed twice.
  ContentCheckReport Check() {
    std::string manifest = "{";
    // A size above 1 means an entry already follows the opening brace, so a comma is due. The map
    // keeps the keys in sorted order, which makes the manifest the same on each run.
    for (const auto& [key, entry] : entries)
      manifest += (manifest.size() > 1 ? "," : "") + ("\"" + key + "\": " + entry);
    std::ofstream(dir.Path() / "manifest.json") << manifest << "}";
    auto loader = engine::io::AssetLoader::FromManifestFiles({dir.Path() / "manifest.json"}, loop.Loop());
    EXPECT_TRUE(loader.Ok());
    for (const auto& [key, entry] : entries) {
      // Searches the whole entry text, file name included. An asset of kind "text" stored in
      // d-en_US.json still counts as JSON, and the test with the cut-off daily file has such an
      // entry.
      if (entry.find("json") != std::string::npos) options.jsonAssetKeys.push_back(key);
    }
    return CheckPackagedContent(loader.Value(), options);
  }
  /// The reasons reported for an asset, joined.
  static std::string Reasons(const ContentCheckReport& report) {
    std::string all;
    // One issue per line, so a failed expectation can print the full list below the text it
    // missed.
    for (const auto& issue : report.issues) all += ToString(issue) + "\n";
    return all;
  }

  // Lives in the fixture and so outlasts the loader, which is local to Check and is given this
  // loop.
  engine::testing::TestBed loop;
  engine::testing::TempDir dir;
  // Manifest key to its entry as JSON text. Erasing a key leaves the file on disk but takes the
  // asset out of the next manifest.
  std::map<std::string, std::string> entries;
  // Tests change these before calling Check; the constructor sets only the languages.
  ContentCheckOptions options;
};

// The baseline for the other fixture tests: if this fails, their reports may hold faults they did
// not plant.
TEST_F(ContentCheckTest, SoundContentPasses) {
  PutSoundContent();
  const auto report = Check();
  EXPECT_TRUE(report.Ok()) << Reasons(report);
  // Guards against a run that reports no fault because it looked at nothing.
  EXPECT_FALSE(report.checked.empty());
}

TEST_F(ContentCheckTest, ReportsEveryFaultOfTheLevelContent) {
  PutSoundContent();
  // One fault per word: "Cat" has lower-case letters, "DOG" comes twice, "ÉTÉ" has accents, and
  // "ZEBRA" is well formed but not in the dictionary. The second level has an empty list.
  Put("gameConfiguration-fr_FR", "g-fr_FR.json",
      Game(Level("a1", "animals", R"(["Cat", "DOG", "DOG", "ÉTÉ", "ZEBRA"])") + "," + Level("a2", "animals", "[]")),
      "json");
  Put("dailyGameConfiguration-en_US", "d-en_US.json", Daily("2026-01-01", "2026-01-01"), "json");
  // The date has the right pattern but is no day of the calendar, so checking digits and dashes
  // alone would let it through.
  Put("dailyGameConfiguration-fr_FR", "d-fr_FR.json", Daily("2026-01-01", "2026-02-30"), "json");
  const std::string reasons = Reasons(Check());
  for (const char* expected : {
           "asset gameConfiguration-fr_FR (fr_FR): level \"a1\": \"Cat\" is not in the normal form",
           "level \"a1\": \"DOG\" is listed twice",
           "level \"a1\": \"ÉTÉ\" is not in the normal form",
           "level \"a1\": \"ZEBRA\" is not a word of the fr_FR dictionary",
           "level \"a2\" has no words",
           "asset dailyGameConfiguration-en_US (en_US): the levels \"d1\" and \"d2\" share a day",
           "asset dailyGameConfiguration-fr_FR (fr_FR): the daily level \"d2\" has the date \"2026-02-30\"",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
}

TEST_F(ContentCheckTest, ReportsBrokenAndMissingAssets) {
  PutSoundContent();
  // Game declares only "animals", so "birds" points at nothing.
  Put("gameConfiguration-en_US", "g-en_US.json", Game(Level("a1", "birds", R"(["CAT"])")), "json");
  // The kind "text" matters: the broken JSON is expected to be reported as "is not JSON". The quiz
  // test packages broken JSON with kind "json" and expects "cannot be loaded" instead.
  Put("dailyGameConfiguration-en_US", "d-en_US.json", "{\"Version\": ", "text");
  // The files stay in the folder; only the manifest no longer names them. The daily configuration
  // is then expected as "cannot be loaded" and the dictionary as "is not packaged".
  entries.erase("dailyGameConfiguration-fr_FR");
  entries.erase("Bitwise_Dictionary_fr_FR");
  std::string wide = Game(Level("a1", "animals", R"(["CAT"])"));
  // The count 12 is the exact length of the text being replaced, "nbWords": 2 with its quotes. If
  // Level changes that text, find returns npos and replace throws. The number 1e10 is a JSON
  // float, hence the type error about an integer.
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

TEST_F(ContentCheckTest, ReportsQuizQuestionsTheQuizCannotUse) {
  PutSoundContent();
  // en_US: broken questions; fr_FR: too few; it_IT (not a checked language) is checked too; de_DE is unreadable.
  Put("QuizConfiguration_en_US", "q-en_US.json",
      Quiz("en", {QuizEntry(1, "en1", "The {0} and {1}.", R"("a / b", "c", "d/e")"),
                  QuizEntry(2, "en2", "No blank.", R"("a", "b", "c")"),
                  QuizEntry(3, "en3", "The {0}.", R"("a", "b")", 2),
                  QuizEntry(3, "en1"),
                  QuizEntry(6, "en5"),
                  QuizEntry(6, "en6", "The {0} }.", R"("a", "b", "c")")}),
      "json");
  // One question where two quizzes of four need eight.
  Put("QuizConfiguration_fr_FR", "q-fr_FR.json", R"({"QuizEntries": [)" + QuizEntry(1, "fr1") + "]}", "json");
  // The entry parses but lacks its "Id", so the report has to name it by its position, 0.
  Put("QuizConfiguration_it_IT", "q-it_IT.json", R"({"QuizEntries": [{"Index": 1}]})", "json");
  // Unfinished JSON under the kind "json" fails while loading, before any question can be looked
  // at.
  Put("QuizConfiguration_de_DE", "q-de_DE.json", "{", "json");
  const auto report = Check();
  const std::string reasons = Reasons(report);
  // The English numbers are 1, 2, 3, 3, 6, 6, 7, 8, so 3 and 6 repeat and 4 and 5 are absent. In
  // question 1, "a / b" and "d/e" split into two parts for the two blanks, with or without spaces,
  // and only "c" falls short. The sixth entry has a lone closing brace, which cannot be formatted.
  for (const char* expected : {
           "asset QuizConfiguration_en_US (en_US): question 1 (\"en1\") the answer \"c\" has 1 part(s) for 2 blank(s)",
           "asset QuizConfiguration_en_US (en_US): question 2 (\"en2\") has no blank ({0}) in its question",
           "asset QuizConfiguration_en_US (en_US): question 3 (\"en3\") has 2 answers; the quiz screen shows exactly 3",
           "asset QuizConfiguration_en_US (en_US): question 3 (\"en1\") has the number of \"en3\"",
           "asset QuizConfiguration_en_US (en_US): question 3 (\"en1\") has the id of an earlier question",
           "asset QuizConfiguration_en_US (en_US): question 6 (\"en6\") has the number of \"en5\"",
           "asset QuizConfiguration_en_US (en_US): question 6 (\"en6\") cannot be filled with \"a\": ",
           "asset QuizConfiguration_en_US (en_US): has no question 4",
           "asset QuizConfiguration_en_US (en_US): has no question 5",
           "asset QuizConfiguration_fr_FR (fr_FR): has 1 questions; 2 quizzes of 4 need 8",
           "asset QuizConfiguration_it_IT (it_IT): quiz entry 0 has no \"Id\"",
           "asset QuizConfiguration_de_DE (de_DE): cannot be loaded",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
  // Number 7 is one of the untouched entries, so a message about it would mean that faults spill
  // over onto sound questions.
  EXPECT_EQ(reasons.find("question 7"), std::string::npos) << reasons;
}

TEST_F(ContentCheckTest, TheGamesLanguagesNeedTheirQuizzesAndOtherLanguagesTheirOwn) {
  PutSoundContent();
  // Three quizzes of four need twelve questions, while Quiz always makes eight, so both checked
  // languages fall short.
  options.quizzesRequired = 3;
  // Two quizzes need eight questions, exactly what the Italian file has. Italian is not in
  // options.languages, so it must be measured against this limit and pass.
  options.otherLanguagesQuizzesRequired = 2;
  Put("QuizConfiguration_it_IT", "q-it_IT.json", Quiz("it"), "json");
  const std::string reasons = Reasons(Check());
  for (const char* lang : {"en_US", "fr_FR"}) {
    const std::string expected =
        std::string("asset QuizConfiguration_") + lang + " (" + lang + "): has 8 questions; 3 quizzes of 4 need 12";
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
  EXPECT_EQ(reasons.find("it_IT"), std::string::npos) << reasons;
}

TEST_F(ContentCheckTest, ReportsFaultsOfTheLocalisationTable) {
  PutSoundContent();
  // The table has no fr_FR column, a "Greet" with an unclosed brace and then a second "Greet", and
  // a key with an empty text.
  Put("Localization", "Localization.csv",
      "Key,en_US\nCategory_animals_Name,Animals\nGreet,Hello {0\nGreet,Again\nEmpty,\n", "text");
  const std::string reasons = Reasons(Check());
  // The missing French column shows up twice: once for the table, and once for the French game
  // configuration, whose category name can no longer be found.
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
  // ConfigA and ConfigB name each other, so following the references without remembering the path
  // would never end.
  Put("ConfigA", "a.json", R"({"type": "UnionConfigScriptableObject", "subconfigs": ["ConfigB"]})", "json");
  Put("ConfigB", "b.json", R"({"type": "UnionConfigScriptableObject", "subconfigs": ["ConfigA"]})", "json");
  Put("Other", "o.json", R"({"type": "NotAConfig"})", "json");
  const std::string reasons = Reasons(Check());
  // The chain repeats its first key at the end, which shows where the cycle closes.
  EXPECT_NE(
      reasons.find("asset ConfigA: Configuration assets refer to each other in a cycle: ConfigA -> ConfigB -> ConfigA"),
      std::string::npos)
      << reasons;
  // A JSON asset whose type is not a known configuration is passed over without a report.
  EXPECT_EQ(reasons.find("Other"), std::string::npos) << reasons;
}

TEST_F(ContentCheckTest, ReportsLevelsTheBoardCannotPlay) {
  PutSoundContent();
  std::string sixteen = "[";
  // Makes "WAAA" for 0 up to "WPPP" for 15: sixteen different words of four letters, inside the 3
  // to 8 range, so neither length nor repetition hides the fault of their number.
  for (int i = 0; i < 16; ++i) sixteen += std::string(i ? "," : "") + "\"W" + std::string(3, static_cast<char>('A' + i)) + "\"";
  sixteen += "]";
  // The first level is the tutorial, where one coin is already a fault; "a4" carries two and must
  // pass. "a2" breaks the length limit and "a3" the word limit.
  Put("gameConfiguration-en_US", "g-en_US.json",
      Game(Level("a1", "animals", R"(["CAT", "DOG", "COW"])", 1) + "," +
           Level("a2", "animals", R"(["CAT", "LONGWORDS"])") + "," + Level("a3", "animals", sixteen) + "," +
           Level("a4", "animals", R"(["HORSE", "SHEEP"])", 2)),
      "json");
  const auto report = Check();
  const std::string reasons = Reasons(report);
  // No asset prefix is needed here, because these level ids other than "a1" exist only in the
  // English file.
  for (const char* expected : {
           "level \"a1\" is the tutorial level and has 1 coins",
           "level \"a2\": \"LONGWORDS\" has 9 letters; a level word has 3 to 8",
           "level \"a3\" has 16 words; the generator's constraint tables hold 15 at most",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
  // A later level may carry coins, and the sound levels generate.
  EXPECT_EQ(reasons.find("\"a4\""), std::string::npos) << reasons;
  // A failed generation would mention "generate". The message for "a3" says "generator", which
  // does not contain that text, so it cannot trip this line.
  EXPECT_EQ(reasons.find("generate"), std::string::npos) << reasons;
  // Four classic and two daily levels make six, of which four are expected to be generated.
  EXPECT_NE(report.summary.front().find("en_US: 4 levels in 1 categories, 2 daily levels, 4 generated"),
            std::string::npos)
      << report.summary.front();
}

TEST_F(ContentCheckTest, ReportsFaultsOfTheDailyCalendar) {
  PutSoundContent();
  // The required range crosses the end of the year and is one day wider than the English calendar
  // at both ends.
  options.requiredDailyFrom = "2026-12-31";
  options.requiredDailyTo = "2027-01-10";
  // 2027-01-04 is a Monday: d2 and d3 share the week and the theme; d4 repeats
  // the classic level's words; nothing from the 6th to the 8th; the 10th is missing.
  Put("dailyGameConfiguration-en_US", "d-en_US.json",
      Daily({{"2027-01-01"}, {"2027-01-04", "sea"}, {"2027-01-05", "sea"}, {"2027-01-02", nullptr, R"(["DOG", "CAT"])"},
             {"2027-01-03"}, {"2027-01-09"}}),
      "json");
  // By date the entries run d1, d4, d5, d2, d3, d6, so the gap lies between "d3" and "d6" although
  // they are not neighbours in the list. "d4" lists DOG before CAT while "a1" has CAT first, so
  // word sets are compared without regard to order. The French calendar keeps its sound days in
  // January 2026: it starts early enough and ends too soon.
  const std::string reasons = Reasons(Check());
  for (const char* expected : {
           "asset dailyGameConfiguration-en_US (en_US): level \"d3\" has the theme \"sea\" of \"d2\", in the same week",
           "level \"d4\" has the words of the classic level \"a1\"",
           "the daily calendar has no level from 2027-01-06 to 2027-01-08 (between \"d3\" and \"d6\")",
           "the daily calendar ends on 2027-01-09, before 2027-01-10",
           "the daily calendar starts on 2027-01-01, after 2026-12-31",
           "asset dailyGameConfiguration-fr_FR (fr_FR): the daily calendar ends on 2026-01-02, before 2027-01-10",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
  // d1 (a Friday) and d5 (Sunday) share a week with d4 but not a theme.
  EXPECT_EQ(reasons.find("\"d5\" has the theme"), std::string::npos) << reasons;
}

TEST_F(ContentCheckTest, LooksUpTheKeysTheCodeReads) {
  PutSoundContent();
  // A small source tree inside the temporary folder; reported paths are relative to it.
  const fs::path source = dir.Path() / "src";
  const auto write = [&](const std::string& file, const std::string& text) {
    // An output stream does not create folders, so without this the files would silently not be
    // written.
    fs::create_directories((source / file).parent_path());
    std::ofstream(source / file) << text;
  };
  // One case per line. "Greet" is in the table and "Menu_Title" is not. table.Get is not a read of
  // the localisation, and GetIntValue reads a configuration key. "Built" is only the start of a
  // key put together at run time, so it cannot be looked up.
  write("app/menu.cpp",
        "void F() {\n"
        "  title = localizationManager->Get(\"Greet\");\n"
        "  more = localisation_.GetWithOrWithoutSuffix(\"Menu_Title\", \"_x\");\n"
        "  other = table.Get(\"NotAText\");\n"
        "  n = config->GetIntValue(\"shop_price\");\n"
        "  name = localizationManager->Get(\"Built\" + Number(type) + \"_Name\");\n"
        "}\n");
  // Keys read by test sources are left out of the scan.
  write("app/menu_test.cpp", "x = localizationManager->Get(\"TestOnly\");\n");
  // Here Get is called without an object, and in this localisation source it is still expected to
  // count as a text read.
  write("platform/localisation/manager.cpp", "std::string H() { return Get(\"Hours_Symbol\"); }\n");
  // A key can also be read through a named constant: "loop_start" counts as a configuration key,
  // while the asset key "Localization" must not.
  write("platform/config/loop.h",
        "static constexpr std::string_view LoopKey = \"loop_start\";\n"
        "inline constexpr std::string_view kAssetKey = \"Localization\";\n");
  options.sourceRoot = source;
  auto report = Check();
  std::string reasons = Reasons(report);
  for (const char* lang : {"en_US", "fr_FR"}) {
    for (const char* key : {"Menu_Title", "Hours_Symbol"}) {
      const std::string expected = std::string("asset Localization (") + lang + "): the key \"" + key + "\" read at ";
      EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
    }
  }
  // "Menu_Title" is read on the third line of the file, after the opening of F and the "Greet"
  // line.
  EXPECT_NE(reasons.find("read at app/menu.cpp:3 has no text"), std::string::npos) << reasons;
  for (const char* absent : {"\"Greet\"", "NotAText", "TestOnly", "\"Built\""}) {
    EXPECT_EQ(reasons.find(absent), std::string::npos) << absent << "\nin:\n" << reasons;
  }
  std::string notes;
  for (const auto& line : report.notes) notes += line + "\n";
  // The two keys are "shop_price" and "loop_start". With no built-in table to compare them with,
  // the result is a note and not an issue.
  EXPECT_NE(notes.find("configuration keys: 2 read by the code; not checked, no built-in configuration table yet"),
            std::string::npos)
      << notes;

  // Once the built-in table exists, a key it lacks is a fault.
  // Once the built-in table exists (its folder: the filler and its rows), a key it lacks is a fault.
  write("app/config/filler.h",
        "class BuiltIn final : public DefaultConfig::Runtime::IDefaultConfigValuesInitializationService {};\n");
  // The table's rows sit in another file of the same folder as the class, so the whole folder
  // counts as the table. A key read by the folder's own code is not demanded of the table.
  write("app/config/rows.cpp",
        "constexpr Row kRows[] = {Row(\"shop_price\", 80)};\n"
        "bool Own() { return config->GetBoolValue(\"table_own_use\"); }\n");
  // Check appends the manifest keys again, so the list from the first run has to go.
  options.jsonAssetKeys.clear();
  report = Check();
  reasons = Reasons(report);
  // The issue is filed under the header that declares the class, and gives the place where the key
  // is read.
  EXPECT_NE(reasons.find("asset app/config/filler.h: the configuration key \"loop_start\" read at "
                         "platform/config/loop.h:1 is not in the built-in table"),
            std::string::npos)
      << reasons;
  for (const char* absent : {"\"shop_price\"", "table_own_use", "configuration key \"Localization\""}) {
    EXPECT_EQ(reasons.find(absent), std::string::npos) << absent << "\nin:\n" << reasons;
  }
}

// Pictures: each sprite document builds and its picture reads in its declared shape; each picture the
// code names is one of them.
TEST_F(ContentCheckTest, ReadsEverySpriteDocumentsPictureAndTheKeysTheCodeShows) {
  // The sound assets stay in the manifest, so the exact issue count at the end also shows that
  // they add none.
  PutSoundContent();
  // Draws a square picture of the given side.
  const auto picture = [](int size) {
    const std::string side = std::to_string(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side + "\" viewBox=\"0 0 " +
           side + " " + side + "\"><circle cx=\"8\" cy=\"8\" r=\"6\" fill=\"#F2C94C\"/></svg>";
  };
  // A height of 0 means square, so most cases give only the width.
  const auto sprite = [](const std::string& texture, int width, int height = 0) {
    return "{\"sprite\": {\"texture\": \"" + texture + "\", \"size\": [" + std::to_string(width) + ", " +
           std::to_string(height ? height : width) + "]}}";
  };
  std::ofstream(dir.Path() / "coin.svg") << picture(16);
  std::ofstream(dir.Path() / "star.svg") << picture(16);
  std::ofstream(dir.Path() / "broken.svg") << "not a picture";
  Put("icons/coins", "coins.json", sprite("coin.svg", 16), "json");
  // Declares 1 to 2 where the picture is 1 to 1. The "icons/large" case below declares 128 for the
  // same 16 x 16 picture and passes, so the proportions are compared and not the pixel size.
  Put("icons/stars", "stars.json", sprite("star.svg", 32, 64), "json");
  Put("icons/large", "large.json", sprite("coin.svg", 128), "json");
  Put("icons/missing", "missing.json", sprite("nowhere.svg", 16), "json");
  // A path that climbs out of the folder is refused as such, which is a different reason from a
  // missing file.
  Put("icons/outside", "outside.json", sprite("../coin.svg", 16), "json");
  Put("icons/broken", "broken.json", sprite("broken.svg", 16), "json");
  // The size is a string and there is no texture, so the document cannot be read as a sprite at
  // all.
  Put("icons/shapeless", "shapeless.json", "{\"sprite\": {\"size\": \"big\"}}", "json");
  const fs::path source = dir.Path() / "src";
  fs::create_directories(source / "app");
  std::ofstream(source / "app/art.h") << "inline constexpr std::string_view kCoinsSprite = \"icons/coins\";\n"
                                         "inline constexpr std::string_view kHomeSprite = \"icons/home\";\n";
  options.sourceRoot = source;
  // Texture paths are resolved against this folder, where the pictures were written.
  options.assetFolders = {dir.Path()};
  const auto report = Check();
  const std::string reasons = Reasons(report);
  for (const char* expected : {
           "asset icons/stars: its texture \"star.svg\" is 16 x 16, not of the shape the sprite declares (32 x 64)",
           "asset icons/missing: its texture \"nowhere.svg\" is missing",
           "asset icons/outside: its texture \"../coin.svg\" is not a path inside the asset folder",
           "asset icons/broken: its texture \"broken.svg\" does not read",
           "asset icons/shapeless: is not a sprite document",
           "asset icons/home: the picture named at app/art.h:2 is not a sprite document of the manifests",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
  for (const char* sound : {"icons/coins", "icons/large"}) {
    EXPECT_EQ(reasons.find(sound), std::string::npos) << reasons;
  }
  // Five faulty documents (stars, missing, outside, broken, shapeless) and the unknown
  // "icons/home" make six. The exact count catches any extra report that the text searches would
  // miss.
  EXPECT_EQ(report.issues.size(), 6u) << reasons;
}

// GCC 12 destroys a closure inside a co_await expression twice: a copied owner
// is released twice (a use-after-free the level start once hit).
TEST(AwaitedLambdas, AValueCaptureInsideACoAwaitIsFoundWithItsLine) {
  // An empty capture list means the code must be accepted.
  struct Case {
    const char* code;
    std::vector<std::string> captures;  // the refused capture lists, in order
  };
  // Refused captures hold a copy: a plain name, an init capture or [=]. Captures by reference
  // pass, and so does [&, this], which copies no owner. values[2] checks that a subscript is not
  // taken for a capture list, and the Post case that a lambda in an earlier statement does not
  // count.
  const std::vector<Case> cases{
      {"co_await WaitUntil([w] { return w->done; }, token);", {"w"}},
      {"co_await Run([this, s = name]() mutable { s += 1; });", {"this, s = name"}},
      {"co_await WaitUntil([=] { return done; });", {"="}},
      {"co_await WaitUntil(\n    [&w] { return w->done; },\n    token);", {}},
      {"co_await WaitUntil([&, this] { return done; });", {}},
      {"co_await Delay(values[2], token);", {}},
      {"auto p = [w] { return w->done; };\nco_await WaitUntil(p);", {}},  // a named closure is destroyed once
      {"Post([w] { w->done = true; });\nco_await NextFrame(token);", {}},
  };
  for (const auto& c : cases) {
    const auto found = FindAwaitedValueCaptures(c.code, "a.cpp");
    std::vector<std::string> captures;
    // The key is the text between the brackets, unsplit: "this, s = name" is one entry.
    for (const auto& use : found) captures.push_back(use.key);
    EXPECT_EQ(captures, c.captures) << c.code;
  }
  const auto found = FindAwaitedValueCaptures("void F();\n\nTask<> G() {\n  co_await X(\n    [w] {});\n}\n", "a.cpp");
  // An assertion that stops the test, because the next line reads the first element.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 5);
}

// GCC 12 frees the awaited temporary of a co_await in a condition while the
// coroutine still waits on it (the home screen's life once crashed on it).
TEST(AwaitedConditions, ACoAwaitInAConditionIsFoundAndANamedResultIsNot) {
  struct Case {
    const char* code;
    size_t found;
  };
  // The first four put the await inside the condition's parentheses, also under a negation and
  // across a line break. In the last three it stands before the condition or in the body, with or
  // without braces, and must not be counted.
  const std::vector<Case> cases{
      {"if (co_await Ask(token)) co_return 1;", 1},
      {"while (!(co_await More(token))) {}", 1},
      {"switch (co_await Pick(token)) { default: break; }", 1},
      {"if (ready &&\n    co_await Ask(token)) {}", 1},
      {"const bool ok = co_await Ask(token);\nif (ok) co_return 1;", 0},
      {"if (Check(items[0])) { co_await NextFrame(token); }", 0},
      {"for (int i = 0; i < n; ++i) co_await NextFrame(token);", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindAwaitsInConditions(c.code, "a.cpp").size(), c.found) << c.code;
}

TEST(LevelGeneration, PlacesEveryWordTheSameWayEachRunAndReportsWhatTheGeneratorRefuses) {
  // The tutorial flag is the last value; the number before it is the coin count.
  const GenerationCase tutorial{"g", "en_US", "animals_1", {"CAT", "DOG", "COW"}, 0, true};
  const GenerationCase late{"g", "de_DE", "castle_9", {"KOENIG", "RITTER", "BURG", "SCHWERT", "DRACHE", "TURM",
                                                      "KRONE", "THRON", "SCHILD", "LANZE", "PFEIL", "BOGEN"}, 3, false};
  // Words "QXA" to "QXP": one more than the fifteen the constraint tables allow for.
  std::vector<std::string> sixteen;
  for (char c = 'A'; c < 'A' + 16; ++c) sixteen.push_back(std::string("QX") + c);
  const GenerationCase tooMany{"g", "it_IT", "x", sixteen, 0, false};
  // Three cases on two threads, so one worker takes more than one case; results must still come
  // back in the order of the cases.
  const auto results = GenerateLevels({tutorial, late, tooMany}, 2);
  ASSERT_EQ(results.size(), 3u);
  for (const auto& result : {results[0], results[1]}) {
    EXPECT_TRUE(result.generated) << result.error;
    EXPECT_GE(result.attempts, 1);
  }
  // The late level has twelve words and its longest has seven letters, so the first grid tried is
  // already 12 wide.
  EXPECT_GE(results[1].gridSize, 12);
  // Run alone and outside the pool, the same level must need the same attempts and reach the same
  // size, since its seed depends on the id and not on the thread.
  const auto again = GenerateLevel(late);
  EXPECT_EQ(again.attempts, results[1].attempts);
  EXPECT_EQ(again.gridSize, results[1].gridSize);
  EXPECT_FALSE(results[2].generated);
  // GenerateLevel fills the error only from a caught exception, so this expects the generator to
  // throw for sixteen words and not merely run out of attempts.
  EXPECT_FALSE(results[2].error.empty());
}

TEST_F(ContentCheckTest, ChecksTheSampleGamesLevelsAndDailyCalendarInItsSixLanguages) {
  PutSoundContent();
  // Sample levels carry just a name where the other levels carry words, so they need their own
  // builder.
  const auto sampleLevels = [](int count) {
    std::string levels;
    for (int i = 1; i <= count; ++i) {
      levels += std::string(levels.empty() ? "" : ",") + R"({"LevelId": ")" + std::to_string(i) +
                R"(", "CategoryId": "animals", "RequireAdDisplay": false, "RequiredCompletedLevels": 0, "Premium": false,
                   "LevelConfigData": {"name": "n"}})";
    }
    return Game(levels);
  };
  const auto sampleDaily = [](std::vector<const char*> dates) {
    std::string levels;
    for (const char* date : dates) {
      levels += std::string(levels.empty() ? "" : ",") + R"({"LevelId": "daily_)" + date + R"(", "Date": ")" + date +
                R"(", "LevelConfigData": {"name": "n"}})";
    }
    return R"({"Version": "1", "LevelConfigurations": [)" + levels + "]}";
  };
  // Spanish is left out on purpose as the sixth language. SoundContentPasses packages no sample
  // asset and expects no fault, so a missing file counts only once some sample assets are there.
  for (const char* lang : {"en_US", "fr_FR", "de_DE", "it_IT", "pt_BR"}) {
    Put(std::string("sample/gameConfiguration-") + lang, std::string("sg-") + lang + ".json", sampleLevels(4), "json");
    Put(std::string("sample/dailyGameConfiguration-") + lang, std::string("sd-") + lang + ".json",
        sampleDaily({"2024-12-31", "2025-01-01"}), "json");
  }
  // These three replace files written by the loop: one level too few, a two-day gap across the new
  // year, and a level with words in place of a name.
  Put("sample/gameConfiguration-fr_FR", "sg-fr_FR.json", sampleLevels(3), "json");
  Put("sample/dailyGameConfiguration-de_DE", "sd-de_DE.json", sampleDaily({"2024-12-30", "2025-01-02"}), "json");
  Put("sample/gameConfiguration-it_IT", "sg-it_IT.json", Game(Level("1", "animals", R"(["CAT"])")), "json");
  const std::string reasons = Reasons(Check());
  // For Italian only the prefix is expected, so the wording of that fault may change freely.
  for (const char* expected : {
           "asset sample/gameConfiguration-fr_FR (fr_FR): has 3 levels; the sample's loop of levels restarts at level 4",
           "asset sample/dailyGameConfiguration-de_DE (de_DE): the daily calendar has no level from 2024-12-31 to 2025-01-01",
           "asset sample/gameConfiguration-it_IT (it_IT): ",
           "asset sample/gameConfiguration-es_ES (es_ES): is missing: the sample game ships it",
           "asset sample/dailyGameConfiguration-es_ES (es_ES): is missing: the sample game ships it",
       }) {
    EXPECT_NE(reasons.find(expected), std::string::npos) << expected << "\nin:\n" << reasons;
  }
  // English keeps four levels and two adjoining days across the year's end, and must stay out of
  // the report.
  EXPECT_EQ(reasons.find("sample/gameConfiguration-en_US"), std::string::npos) << reasons;
  EXPECT_EQ(reasons.find("sample/dailyGameConfiguration-en_US"), std::string::npos) << reasons;
}

}  // namespace
}  // namespace Velmora::ContentCheck
