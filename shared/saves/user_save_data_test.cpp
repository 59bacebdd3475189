#include "shared/saves/user_save_data.h"

#include <gtest/gtest.h>

#include <string>

namespace User {
namespace {

using Json = UserSaveDataJson<float>;
using Save = UserSaveData<float>;

std::shared_ptr<LevelSaveData<float>> Record(UserLevelStatus status, float data) {
  return std::make_shared<LevelSaveData<float>>(status, data);
}

TEST(UserSaveDataJson, AFreshSaveIsWrittenWithAnEmptyIdNoIndexAndNoRecords) {
  EXPECT_EQ(Json::Serialize(*Save::CreateDefault()),
            R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":null,"LevelSaveData":{}})");
}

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
  const char* texts[] = {
      "",
      "not json",
      R"({"LastCompletedLevelId":"","LevelSaveData":{})",
      "[]",
      R"({"LastCompletedLevelId":""})",
      R"({"LevelSaveData":null})",
      R"({"LevelSaveData":"L1"})",
      R"({"LevelSaveData":{"L1":4}})",
      R"({"LevelSaveData":{"L1":{"LevelStatus":"4","SaveData":1}}})",
      R"({"LevelSaveData":{"L1":{"LevelStatus":1.5,"SaveData":1}}})",
      R"({"LevelSaveData":{"L1":{"LevelStatus":4}}})",
      R"({"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":"100"}}})",
      R"({"LevelSaveData":{"L1":{"LevelStatus":4,"SaveData":true}}})",
      R"({"MaxLevelIndexCompleted":"3","LevelSaveData":{}})",
      R"({"MaxLevelIndexCompleted":10000000000,"LevelSaveData":{}})",
      R"({"LastCompletedLevelId":5,"LevelSaveData":{}})",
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

TEST(UserSaveData, AnAbsentIndexIsFirstSetToTheNumberOfWinsAndThenKept) {
  const auto save = Json::LoadSaveData(
      R"({"LevelSaveData":{"A":{"LevelStatus":1,"SaveData":1},"B":{"LevelStatus":5,"SaveData":1},)"
      R"("C":{"LevelStatus":4,"SaveData":1},"D":{"LevelStatus":7,"SaveData":1}}})");
  EXPECT_FALSE(save->StoredMaxLevelIndexCompleted().has_value());
  EXPECT_EQ(save->NbLevels(), 4);
  EXPECT_EQ(save->MaxLevelIndexCompleted(), 2);
  EXPECT_EQ(save->StoredMaxLevelIndexCompleted(), 2) << "the computed index is written from then on";
  save->SaveLevel("E", Record(UserLevelStatus::WinPerfect, 1));
  EXPECT_EQ(save->MaxLevelIndexCompleted(), 2) << "computed once";
}

TEST(UserSaveData, TheIndexOnlyRisesUnlessForced) {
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
  EXPECT_EQ(Json::Serialize(save).find("\"A\""), Json::Serialize(save).find("{\"A\"") + 1) << "A keeps its place";
  EXPECT_FALSE(Save().IsValid());
  EXPECT_FALSE(save.TryGetLevelSave("C").HasValue());
}

}  // namespace
}  // namespace User
