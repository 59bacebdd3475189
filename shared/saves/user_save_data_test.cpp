/*
 * Checks the JSON text of a user save and the rules of the in-memory save behind it, with float
 * records. The JSON tests load literal texts or fill a Save, and several write the result and read
 * it again, so reader and writer are also held against each other. A text without a readable
 * LevelSaveData object throws SaveDataFormatException, while a single bad field is listed in
 * Omitted() and the rest kept. The UserSaveData tests cover lookup by id, replacement of records
 * and the stored index, which stays absent until it is set or first asked for.
 */
#include "shared/saves/user_save_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace User {
namespace {

using Json = UserSaveDataJson<float>;
using Save = UserSaveData<float>;

std::shared_ptr<LevelSaveData<float>> Record(UserLevelStatus status, float data) {
  return std::make_shared<LevelSaveData<float>>(status, data);
}

// Null marks an index that has not been set or computed yet; a written 0 would hide that.
TEST(UserSaveDataJson, AFreshSaveIsWrittenWithAnEmptyIdNoIndexAndNoRecords) {
  EXPECT_EQ(Json::Serialize(*Save::CreateDefault()),
            R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":null,"LevelSaveData":{}})");
}

// L2 stands before L1 in the text, so a container that sorted its keys would fail the comparison.
TEST(UserSaveDataJson, AFileReadsBackToTheSameTextWithItsRecordsInFileOrder) {
  const std::string text =
      R"({"LastCompletedLevelId":"L2","MaxLevelIndexCompleted":2,"LevelSaveData":{"L2":{"LevelStatus":4,"SaveData":100.0},"L1":{"LevelStatus":5,"SaveData":12.5}}})";
  const auto save = Json::LoadSaveData(text);
  EXPECT_EQ(Json::Serialize(*save), text);
  EXPECT_EQ(save->LastCompletedLevelId(), "L2");
  EXPECT_EQ(save->NbLevels(), 2);
  const auto all = save->FilterSaveData([](const ILevelSaveData<float>&) { return true; });
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->SaveData(), 100.0f);
  EXPECT_EQ(all[1]->LevelStatus(), UserLevelStatus::Lose);
}

TEST(UserSaveDataJson, KeysAreMatchedByNameAndANullIdStaysNull) {
  const auto save =
      Json::LoadSaveData(R"({"LevelSaveData":{"A":{"SaveData":7,"LevelStatus":1}},"LastCompletedLevelId":null})");
  EXPECT_EQ(save->TryGetLevelSave("A").Value()->SaveData(), 7.0f);
  EXPECT_EQ(Json::Serialize(*save),
            R"({"LastCompletedLevelId":null,"MaxLevelIndexCompleted":null,"LevelSaveData":{"A":{"LevelStatus":1,"SaveData":7.0}}})");
}

TEST(UserSaveDataJson, CorruptTextsAreRefusedWithTheCorruptionMessage) {
  // There are no records to keep when the text does not parse or LevelSaveData is absent or not an
  // object. The last text is well formed, but 1e400 is past even a double's range; 1e39, past only
  // a float's, is clamped in a later test.
  const char* texts[] = {
      "",
      "not json",
      R"({"LastCompletedLevelId":"","LevelSaveData":{})",
      "[]",
      R"({"LastCompletedLevelId":""})",
      R"({"LevelSaveData":null})",
      R"({"LevelSaveData":"L1"})",
      R"({"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":1e400}}})",
  };
  for (const char* text : texts) {
    try {
      Json::LoadSaveData(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const SaveDataFormatException& error) {
      EXPECT_NE(std::string(error.what()).find("User save is corrupted"), std::string::npos) << text;
    }
  }
}

TEST(UserSaveDataJson, ARefusedFieldIsLeftOutAndTheRestOfTheProgressKept) {
  struct Case {
    const char* text;
    const char* omitted;  // the start of the one phrase
    int32_t records;      // kept, of two
    std::optional<int32_t> index;
    std::optional<std::string> id;
  };
  const std::string good = R"("L0":{"LevelStatus":4,"SaveData":9})";
  // Each text stops inside LevelSaveData, after L1 and a comma, so that the loop can append the
  // good record. 18446744073709551615 is 2^64 - 1, which a plain cast to 32 bits would turn into
  // -1; 10000000000 does not fit 32 bits, and 2147483647 fits but exceeds the limit of 1000000.
  const Case cases[] = {
      {R"({"LevelSaveData":{"L1":4,)", "the record \"L1\" (not an object)", 1, 3, "L0"},
      {R"({"LevelSaveData":{"L1":{"LevelStatus":"4","SaveData":1},)", "the record \"L1\" (\"LevelStatus\" is not", 1, 3,
       "L0"},
      {R"({"LevelSaveData":{"L1":{"LevelStatus":1.5,"SaveData":1},)", "the record \"L1\" (\"LevelStatus\"", 1, 3, "L0"},
      {R"({"LevelSaveData":{"L1":{"LevelStatus":18446744073709551615,"SaveData":1},)", "the record \"L1\"", 1, 3, "L0"},
      {R"({"LevelSaveData":{"L1":{"LevelStatus":4},)", "the record \"L1\" (\"SaveData\" is missing)", 1, 3, "L0"},
      {R"({"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":"100"},)", "the record \"L1\" (\"SaveData\" is not a number)",
       1, 3, "L0"},
      {R"({"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":true},)", "the record \"L1\"", 1, 3, "L0"},
      {R"({"MaxLevelIndexCompleted":"3","LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":1},)",
       "\"MaxLevelIndexCompleted\" is not an integer", 2, std::nullopt, "L0"},
      {R"({"MaxLevelIndexCompleted":10000000000,"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":1},)",
       "\"MaxLevelIndexCompleted\" 10000000000 is outside 0..1000000", 2, std::nullopt, "L0"},
      {R"({"MaxLevelIndexCompleted":2147483647,"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":1},)",
       "\"MaxLevelIndexCompleted\" 2147483647 is outside", 2, std::nullopt, "L0"},
      {R"({"MaxLevelIndexCompleted":-5,"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":1},)",
       "\"MaxLevelIndexCompleted\" -5 is outside", 2, std::nullopt, "L0"},
      {R"({"LastCompletedLevelId":5,"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":1},)",
       "\"LastCompletedLevelId\" is not a string", 2, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    // The first case becomes {"LevelSaveData":{"L1":4,"L0":{"LevelStatus":4,"SaveData":9}}, then
    // gets index 3 and id "L0" because it names neither key, and the last brace closes the root. A
    // case with its own index or id gets no second one, which would repeat the key.
    std::string text = c.text + good + "}";
    const bool hasIndex = text.find("MaxLevelIndexCompleted") != std::string::npos;
    const bool hasId = text.find("LastCompletedLevelId") != std::string::npos;
    text += std::string(hasIndex ? "" : R"(,"MaxLevelIndexCompleted":3)") + (hasId ? "" : R"(,"LastCompletedLevelId":"L0")") +
            "}";
    const auto save = Json::LoadSaveData(text);
    ASSERT_EQ(save->Omitted().size(), 1u) << text;
    EXPECT_TRUE(save->Omitted()[0].starts_with(c.omitted)) << save->Omitted()[0];
    EXPECT_EQ(save->NbLevels(), c.records) << text;
    EXPECT_TRUE(save->TryGetLevelSave("L0").HasValue()) << text;
    EXPECT_EQ(save->StoredMaxLevelIndexCompleted(), c.index) << text;
    EXPECT_EQ(save->StoredLastCompletedLevelId(), c.id) << text;
    EXPECT_NO_THROW(Json::LoadSaveData(Json::Serialize(*save))) << "what is kept is written readable: " << text;
  }
  EXPECT_TRUE(Json::LoadSaveData(R"({"LevelSaveData":{}})")->Omitted().empty());
}

TEST(UserSaveDataJson, EveryFieldsExtremeValuesRoundTrip) {
  // JSON has no infinity or NaN, so an infinity comes back as the greatest finite float of its
  // sign and NaN as 0. denorm_min and 0.1f show that enough digits are written to restore the same
  // float.
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Data {
    float held;
    float read;  // after a write and a read
  };
  const Data data[] = {{kMax, kMax},
                       {-kMax, -kMax},
                       {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()},
                       {std::numeric_limits<float>::min(), std::numeric_limits<float>::min()},
                       {-0.0f, -0.0f},
                       {0.1f, 0.1f},
                       {kInf, kMax},
                       {-kInf, -kMax},
                       {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  static constexpr char kId[] = "quote \" back \\ nul \0 \x01 \xC3\xA9 \xF0\x9F\x98\x80";
  // The length is passed because the id holds a zero byte, where construction from a plain char
  // pointer would stop; the minus 1 drops the literal's own terminator.
  const std::string id(kId, sizeof kId - 1);
  for (const int32_t index : {0, 1, kMaxLevelIndex}) {
    Save save(Save::Dictionary{}, id, index);
    int n = 0;
    for (const Data& d : data) save.SaveLevel(id + std::to_string(n++), Record(UserLevelStatus::WinPerfect, d.held));
    save.SaveLevel("min", Record(static_cast<UserLevelStatus>(INT32_MIN), 1));
    save.SaveLevel("max", Record(static_cast<UserLevelStatus>(INT32_MAX), 1));
    save.SaveLevel("", Record(UserLevelStatus::Lose, 1));

    const std::string text = Json::Serialize(save);
    const auto read = Json::LoadSaveData(text);
    EXPECT_TRUE(read->Omitted().empty()) << read->Omitted()[0];
    EXPECT_EQ(Json::Serialize(*read), text) << "a written save reads back as itself";
    EXPECT_EQ(read->LastCompletedLevelId(), id);
    EXPECT_EQ(read->MaxLevelIndexCompleted(), index);
    EXPECT_EQ(read->NbLevels(), save.NbLevels());
    n = 0;
    for (const Data& d : data) {
      const float got = read->TryGetLevelSave(id + std::to_string(n++)).Value()->SaveData();
      EXPECT_EQ(got, d.read) << d.held;
      // -0.0f equals 0.0f, so only the sign bit tells whether the minus survived.
      EXPECT_EQ(std::signbit(got), std::signbit(d.read)) << d.held;
    }
    EXPECT_EQ(static_cast<int32_t>(read->TryGetLevelSave("min").Value()->LevelStatus()), INT32_MIN);
    EXPECT_EQ(static_cast<int32_t>(read->TryGetLevelSave("max").Value()->LevelStatus()), INT32_MAX);
  }
}

TEST(UserSaveDataJson, DataPastTheFloatRangeReadsAsTheGreatestFloatAndIsWrittenSo) {
  // Both numbers fit a double but lie beyond the float limit of about 3.4e38. Clamping them on
  // reading keeps them finite, so the next write has a number to put down and not null.
  const auto save = Json::LoadSaveData(
      R"({"LevelSaveData":{"A":{"LevelStatus":4,"SaveData":1e39},"B":{"LevelStatus":4,"SaveData":-3.5e38}}})");
  EXPECT_EQ(save->TryGetLevelSave("A").Value()->SaveData(), std::numeric_limits<float>::max());
  EXPECT_EQ(save->TryGetLevelSave("B").Value()->SaveData(), std::numeric_limits<float>::lowest());
  const auto again = Json::LoadSaveData(Json::Serialize(*save));
  EXPECT_EQ(again->TryGetLevelSave("A").Value()->SaveData(), std::numeric_limits<float>::max());
  EXPECT_EQ(Json::Serialize(*save).find("\"SaveData\":null"), std::string::npos);
}

TEST(UserSaveDataJson, AForcedIndexPastTheLimitIsWrittenAsTheLimit) {
  Save save(Save::Dictionary{});
  save.ForceLastCompletedLevel(std::numeric_limits<int32_t>::max(), "L");
  // The value goes through a write and a read: 2147483647 written as it stands would be refused on
  // loading as outside 0..1000000.
  EXPECT_EQ(Json::LoadSaveData(Json::Serialize(save))->MaxLevelIndexCompleted(), kMaxLevelIndex);
  save.ForceLastCompletedLevel(-5, "L");
  EXPECT_EQ(Json::LoadSaveData(Json::Serialize(save))->MaxLevelIndexCompleted(), 0);
}

TEST(UserSaveDataJson, ARefusalQuotesOnlyAShortEscapedExcerptOfTheFile) {
  const std::string raw = std::string(R"({"LevelSaveData":{"A":)") + std::string(300, '\x07') + "secret\xff\"" +
                          std::string(300, 'z');
  try {
    Json::LoadSaveData(raw);
    FAIL() << "accepted";
  } catch (const SaveDataFormatException& error) {
    const std::string message = error.what();
    EXPECT_LT(message.size(), 160u) << message;
    // The opening {"LevelSaveData":{"A": takes 22 bytes, so the first \x07 is byte 23, counted
    // from 1.
    EXPECT_NE(message.find("not JSON at byte 23"), std::string::npos) << message;
    EXPECT_NE(message.find(R"(\x07)"), std::string::npos) << message;
    // A raw 0xff fails whether char is signed or not: as -1 it is below 0x20, as 255 it is not
    // below 0x7f.
    for (const char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte in: " << message;
  }
  // The id is 100 letters, a newline and a quote, yet only its first 24 characters are quoted; the
  // dots outside the closing quote mark the cut.
  const auto save = Json::LoadSaveData(R"({"LevelSaveData":{")" + std::string(100, 'n') + R"(\n\"":7}})");
  ASSERT_EQ(save->Omitted().size(), 1u);
  EXPECT_EQ(save->Omitted()[0], "the record \"" + std::string(24, 'n') + "\"... (not an object)");
}

TEST(UserSaveData, TheContractCarriesRecordsByLevelId) {
  auto save = Save::CreateDefault();
  IUserSaveData<float>& contract = *save;
  contract.SaveLevel("1", Record(UserLevelStatus::WinPerfect, 3));
  contract.SaveLevel("2", Record(UserLevelStatus::Started, 0));
  contract.ForceLastCompletedLevel(0, "1");
  EXPECT_EQ(contract.LastCompletedLevelId(), "1");
  EXPECT_EQ(contract.NbLevels(), 2);
  ASSERT_TRUE(contract.TryGetLevelSave("1").HasValue());
  EXPECT_FLOAT_EQ(contract.TryGetLevelSave("1").Value()->SaveData(), 3);
  EXPECT_FALSE(contract.TryGetLevelSave("3").HasValue());
  const auto started = contract.FilterSaveData(
      [](const ILevelSaveData<float>& r) { return r.LevelStatus() == UserLevelStatus::Started; });
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], contract.TryGetLevelSave("2").Value());
}

TEST(UserSaveData, AnAbsentIndexIsFirstSetToTheNumberOfWinsAndThenKept) {
  const auto save = Json::LoadSaveData(
      R"({"LevelSaveData":{"A":{"LevelStatus":1,"SaveData":1},"B":{"LevelStatus":5,"SaveData":1},)"
      R"("C":{"LevelStatus":4,"SaveData":1},"D":{"LevelStatus":7,"SaveData":1}}})");
  // This check must come before the first MaxLevelIndexCompleted() call, because that getter also
  // stores what it computes. Two of the four records count as wins, so it stores 2, and adding E
  // later does not change it.
  EXPECT_FALSE(save->StoredMaxLevelIndexCompleted().has_value());
  EXPECT_EQ(save->NbLevels(), 4);
  EXPECT_EQ(save->MaxLevelIndexCompleted(), 2);
  EXPECT_EQ(save->StoredMaxLevelIndexCompleted(), 2) << "the computed index is written from then on";
  save->SaveLevel("E", Record(UserLevelStatus::WinPerfect, 1));
  EXPECT_EQ(save->MaxLevelIndexCompleted(), 2) << "computed once";
}

TEST(UserSaveData, TheIndexOnlyRisesUnlessForced) {
  // The setter keeps the greater value: from 5, a 3 is ignored and a 6 taken.
  // ForceLastCompletedLevel can lower the index, here from 6 to 2, and sets the id with it.
  Save save(Save::Dictionary{}, std::string("L5"), 5);
  save.MaxLevelIndexCompleted(3);
  EXPECT_EQ(save.MaxLevelIndexCompleted(), 5);
  save.MaxLevelIndexCompleted(6);
  EXPECT_EQ(save.MaxLevelIndexCompleted(), 6);
  save.ForceLastCompletedLevel(2, "L2");
  EXPECT_EQ(save.MaxLevelIndexCompleted(), 2);
  EXPECT_EQ(save.LastCompletedLevelId(), "L2");

  Save absent(Save::Dictionary{});
  absent.SaveLevel("A", Record(UserLevelStatus::Win1Star, 1));
  absent.SaveLevel("B", Record(UserLevelStatus::Win1Star, 1));
  // With two wins saved, comparing against the computed index would give max(2, 1) = 2. The setter
  // must see that no index is stored and take 1 as it is.
  absent.MaxLevelIndexCompleted(1);
  EXPECT_EQ(absent.MaxLevelIndexCompleted(), 1) << "written while absent it is stored, below the count of wins";
}

TEST(UserSaveData, SavingALevelAgainReplacesItsRecordInPlace) {
  Save save(Save::Dictionary{});
  save.SaveLevel("A", Record(UserLevelStatus::Lose, 1));
  save.SaveLevel("B", Record(UserLevelStatus::Lose, 2));
  save.SaveLevel("A", Record(UserLevelStatus::Win2Stars, 3));
  EXPECT_EQ(save.NbLevels(), 2);
  const auto wins = save.FilterSaveData(
      [](const ILevelSaveData<float>& record) { return record.LevelStatus() == UserLevelStatus::Win2Stars; });
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0]->SaveData(), 3.0f);
  // The text {"A" occurs only while A is the first record. Had A moved behind B, find would return
  // npos, npos + 1 would wrap to 0, and the two sides would differ.
  EXPECT_EQ(Json::Serialize(save).find("\"A\""), Json::Serialize(save).find("{\"A\"") + 1) << "A keeps its place";
  EXPECT_FALSE(Save().IsValid());
  EXPECT_FALSE(save.TryGetLevelSave("C").HasValue());
}

}  // namespace
}  // namespace User
