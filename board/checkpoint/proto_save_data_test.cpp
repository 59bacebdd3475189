/*
 * Checks the checkpoint record's JSON text, its validation and its duration format against one
 * small hand-built board. `Record` supplies a record that passes validation, and most tests start
 * from a fresh copy, so changing one member shows what that member alone does. The text tests
 * serialize the record, examine the JSON with an order-keeping parser, then parse it back and
 * compare whole records. Parsing and validation are tested apart, because text can have the right
 * JSON shape and still describe no board.
 */
#include "board/checkpoint/proto_save_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lettora::Scripts::Runtime::Proto {
namespace {

// `XWithSpace` and the three flags keep their defaults, so a test that needs them sets them on the
// returned cell. A call without `word` gives word id 0, not an id meaning no word.
CellSaveData Cell(int32_t x, int32_t y, const char* letter, int32_t state = 0, int32_t word = 0) {
  CellSaveData c;
  c.X = x;
  c.Y = y;
  c.Letter = letter;
  c.LetterState = state;
  c.WordId = word;
  return c;
}

/// A 2 x 2 grid holding "AB" and "CD" across, "AB" found.
ProtoSaveData Record() {
  // The lists here depend on one another, so a change to one usually needs the matching change
  // elsewhere, or the validation test would see refusals for the wrong reason.
  ProtoSaveData r;
  r.SavedCompatibilityVersion = COMPATIBILITY_VERSION;
  r.GridWidth = r.GridHeight = r.ActualWidth = r.ActualHeight = 2;
  r.ManagedWords = {"AB", "CD"};
  // 1.25, like 1.5 and 3.5 below, is exact in binary, so this record's round trip does not depend
  // on how floats are rounded.
  r.LetterRatio = 1.25f;
  r.Inversed = true;
  // `Words` holds the remaining words' letters end to end. Word 0 takes `WordsLength[0]` = 2
  // characters from `WordsStartIndex[0]` = 0, which ends exactly at the list's size of 2.
  r.Words = {u'C', u'D'};
  r.WordsLength = {2};
  r.WordsStartIndex = {0};
  r.WordsUsedIndices = {{0, true, false, 0, false}};
  r.CurrentGridWords = {"CD"};
  // Ids count within the remaining words, not within `ManagedWords`: "CD" is second there but has
  // id 0 here.
  r.CurrentGridIds = {0};
  r.WordsFound = {"AB"};
  r.BonusWordsFound = {"BAD"};
  r.CurrentGridStarsGainFromBonusWords = 1;
  r.CurrentLevel = 12;
  r.LineDic = {{"AB", 0}, {"CD", 0}};
  r.ColumnDic = {{"AB", 0}, {"CD", 2}};
  // Cells run row by row with X changing fastest, so the cell at (x, y) has index y * 2 + x; (0,
  // 1) is index 2.
  r.CellSaveData = {Cell(0, 0, "C", 0, 0), Cell(1, 0, "D", 0, 0), Cell(0, 1, " ", 7), Cell(1, 1, " ", 7)};
  r.TopCellSaveData = {{Cell(0, 0, "A", 8, 0), Cell(1, 0, "B", 8, 0), Cell(2, 0, "C", 1, 1), Cell(3, 0, "D", 1, 1)}};
  // Differs from the cell's X of 3, so a writer or reader that mixed up the two members would fail
  // the round trip.
  r.TopCellSaveData[0][3].XWithSpace = 3.5f;
  r.GameZoneRatio = 1.5f;
  // Above 2147483647, so the seed survives only if it is handled as unsigned.
  r.Seed = 4000000000u;
  r.CoinsToFind = 2;
  r.CoinsFound = 1;
  return r;
}

// Lists the keys in the order the object stores them; the ordered type matters, since plain
// nlohmann::json sorts its keys and would hide a wrong order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

TEST(ProtoSaveData, WritesItsMembersInTheRecordsOrderAndReadsThemBack) {
  const auto record = Record();
  const std::string text = SerializeProtoSaveData(record);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const auto j = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(Keys(j), (std::vector<std::string>{
                         "SavedCompatibilityVersion", "GridWidth", "GridHeight", "ManagedWords", "LetterRatio", "Inversed",
                         "ActualWidth", "ActualHeight", "Words", "WordsLength", "WordsStartIndex", "WordsUsedIndices",
                         "CurrentGridWords", "CurrentGridIds", "WordsFound", "BonusWordsFound",
                         "CurrentGridStarsGainFromBonusWords", "CurrentGridBonusWordsAlreadyConsumedForStarGainCount",
                         "CurrentLevel", "LineDic", "ColumnDic", "CellSaveData", "TopCellSaveData", "GameZoneRatio",
                         "Seed", "LevelType", "CoinsToFind", "CoinsFound", "TimerRemainingTime", "TimerSave"}));
  EXPECT_EQ(Keys(j["CellSaveData"][0]), (std::vector<std::string>{"XWithSpace", "X", "Y", "WordId", "Letter",
                                                                    "LetterState", "Hinted", "IsCrescentMooned",
                                                                    "HasCoin"}));
  EXPECT_EQ(Keys(j["WordsUsedIndices"][0]),
            (std::vector<std::string>{"id", "isHorizontal", "isReversed", "orderId", "isCoin"}));
  EXPECT_EQ(Keys(j["TimerSave"]), (std::vector<std::string>{"IsTimeUsed", "remainingtime", "duration"}));
  EXPECT_EQ(j["Words"], nlohmann::ordered_json::parse(R"(["C","D"])"));
  // A zero duration has neither a day part nor a fraction.
  EXPECT_EQ(j["TimerSave"]["duration"], "00:00:00");
  EXPECT_EQ(j["Seed"].get<uint64_t>(), 4000000000u);
  EXPECT_EQ(ParseProtoSaveData(text), record);
  // The refusal test below relies on this: since the unedited record passes, a refusal there comes
  // from the edit.
  EXPECT_EQ(ValidateProtoSaveData(record), std::nullopt);
}

TEST(ProtoSaveData, ItsTextIsTheJsonWritersOwnForAnyContent) {
  auto record = Record();
  // Covers a quote, a backslash, control characters with and without a short escape, and letters
  // of two UTF-8 bytes.
  record.ManagedWords = {"quote\"back\\slash", "line\nbreak\ttab\x01", "\xC3\x89T\xC3\x89"};
  record.LetterRatio = 1.1f;
  record.GameZoneRatio = 2.0f;
  record.TopCellSaveData[0][1].XWithSpace = -0.0625f;
  // One char16_t may need several bytes of text: the first takes two in UTF-8, the second a
  // backslash escape.
  record.Words = {u'\u00C9', u'"'};
  const std::string text = SerializeProtoSaveData(record);
  // The default writer's text for the same document, byte for byte.
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
  EXPECT_EQ(ParseProtoSaveData(text), record);
}

TEST(ProtoSaveData, AbsentMembersReadAsDefaults) {
  // Two members are given and the rest left out, including a list and the nested timer, which must
  // come back empty and default.
  const auto r = ParseProtoSaveData(R"({"CurrentLevel":3,"ManagedWords":["A"]})");
  EXPECT_EQ(r.CurrentLevel, 3);
  EXPECT_EQ(r.ManagedWords, std::vector<std::string>{"A"});
  EXPECT_EQ(r.SavedCompatibilityVersion, 0);
  EXPECT_TRUE(r.CellSaveData.empty());
  EXPECT_EQ(r.TimerSave, TimerSaveData{});
}

TEST(ProtoSaveData, RefusesTextThatIsNotARecord) {
  const auto good = SerializeProtoSaveData(Record());
  // Each text breaks one rule. 4294967296 is 2^32, one past even the unsigned range, and 8.8e38 is
  // a valid double but exceeds the largest float, about 3.4e38.
  const char* cases[] = {
      "",                                      // empty
      "[1,2]",                                 // not an object
      R"({"CurrentLevel":2.5})",               // a fraction for an integer
      R"({"CurrentLevel":4294967296})",        // beyond 32 bits
      R"({"Inversed":1})",                     // a number for a boolean
      R"({"Words":["AB"]})",                   // two characters for one
      R"({"CellSaveData":[{"LetterState":"7"}]})",
      R"({"TimerSave":{"duration":"1:2"}})",   // not a duration
      // Past a float: once read as infinity, which wrote back as null.
      R"({"CellSaveData":[{"XWithSpace":8.8e38}]})",
      R"({"LetterRatio":-1e300})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // The wide exception type is deliberate: a bad duration may raise std::invalid_argument, which
    // is not a JSON exception.
    EXPECT_THROW(ParseProtoSaveData(text), std::exception);
  }
  // Half of the text leaves the outer object unclosed, so the JSON parser itself must refuse it.
  EXPECT_THROW(ParseProtoSaveData(good.substr(0, good.size() / 2)), nlohmann::json::exception) << "truncated";
}

TEST(ProtoSaveData, ARecordThatCannotDescribeABoardIsInvalid) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*edit)(ProtoSaveData&);
  };
  // Edits go just past a limit where there is one. `ColumnDic["CD"]` = 3 puts a two-letter word in
  // columns 3 and 4 of a four-cell row, and `WordsLength[0]` = 3 asks for three of two characters.
  // State 9 is refused while the base record's 8 passes.
  const Case cases[] = {
      {"letter state 9", [](ProtoSaveData& r) { r.CellSaveData[1].LetterState = 9; }},
      {"letter state -1", [](ProtoSaveData& r) { r.TopCellSaveData[0][0].LetterState = -1; }},
      {"a cell outside the grid", [](ProtoSaveData& r) { r.CellSaveData[3].X = 2; }},
      {"a cell at another's place", [](ProtoSaveData& r) { r.CellSaveData[0].Y = 1; }},
      {"fewer cells than the size", [](ProtoSaveData& r) { r.CellSaveData.pop_back(); }},
      {"a grid of no width", [](ProtoSaveData& r) { r.ActualWidth = 0; }},
      {"a cell's word id past the list", [](ProtoSaveData& r) { r.CellSaveData[0].WordId = 2; }},
      {"a remaining word's id past the list", [](ProtoSaveData& r) { r.CurrentGridIds[0] = 1; }},
      {"a placement's id past the list", [](ProtoSaveData& r) { r.WordsUsedIndices[0].id = 5; }},
      {"a word's letters past the characters", [](ProtoSaveData& r) { r.WordsLength[0] = 3; }},
      {"ids and words differ in number", [](ProtoSaveData& r) { r.CurrentGridIds.push_back(0); }},
      {"a line outside the display", [](ProtoSaveData& r) { r.LineDic["CD"] = 1; }},
      {"a word running past its line", [](ProtoSaveData& r) { r.ColumnDic["CD"] = 3; }},
      {"a remaining word missing from the display", [](ProtoSaveData& r) { r.LineDic.erase("CD"); }},
      {"a found-words cell out of place", [](ProtoSaveData& r) { r.TopCellSaveData[0][1].X = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record each time keeps one case's damage out of the next.
    auto r = Record();
    c.edit(r);
    EXPECT_NE(ValidateProtoSaveData(r), std::nullopt);
  }
  auto coin = Record();
  // Index 2 is the cell at (0, 1), so the position stays right and only the id of -1 is in
  // question.
  coin.CellSaveData[2] = Cell(0, 1, "$", 0, -1);
  coin.CellSaveData[2].HasCoin = true;
  EXPECT_EQ(ValidateProtoSaveData(coin), std::nullopt) << "a coin cell carries word id -1";
}

TEST(ProtoSaveData, DurationsReadWhatTheyWrite) {
  struct Case {
    int64_t ticks;
    const char* text;
  };
  // One second is 10,000,000 ticks, so a single tick is the seventh decimal. 86,400 + 3,600
  // seconds and 5 ticks give one day, one hour and ".0000005"; -15,000,000 ticks are minus one and
  // a half seconds.
  const Case cases[] = {
      {0, "00:00:00"},
      {90 * 10'000'000LL, "00:01:30"},
      {(86'400LL + 3'600) * 10'000'000 + 5, "1.01:00:00.0000005"},
      {-15'000'000, "-00:00:01.5000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatDuration(c.ticks), c.text);
    EXPECT_EQ(ParseDuration(c.text), c.ticks);
  }
  // In turn: empty, a one-digit hour, minute 60, a point without digits, eight decimals where
  // seven are the limit, and no number at all.
  for (const char* bad : {"", "1:00:00", "00:60:00", "00:00:00.", "00:00:00.12345678", "x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseDuration(bad), std::invalid_argument);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
