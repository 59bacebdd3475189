/*
 * Checks the rule first on bare pairs of numbers, then inside the player's save, where it decides
 * what reaches a JSON file. In the second test the localization signal loads the file, finished
 * games are pushed as results, and the writer stores each outcome. The file is compared as whole
 * text, so key order and number format count too.
 */
#include "board/save/save_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shared/saves/saves_test_kit.h"
#include "shared/saves/user_save_data_streams.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using ::Transitions::testkit::CategoryPayload;
using ::Transitions::testkit::MakeLevel;
using ::Transitions::testkit::Payload;
using ::Transitions::testkit::PushStream;
using User::UserLevelStatus;
using Result = ::Transitions::EndGameResult<Payload, float>;

TEST(SaveService, KeepsTheResultAndReplacesOnlyByAStrictlyGreaterOne) {
  SaveService rules;
  EXPECT_EQ(rules.ConvertToSaveData(100.0f), 100.0f);
  EXPECT_EQ(rules.ConvertToSaveData(-0.5f), -0.5f);
  struct Case {
    float oldSave, newSave;
    // The equal pair separates strictly greater from greater or equal, and the NaN pair shows that
    // a result without an order never replaces a number.
    bool replace;
  } cases[] = {{50, 60, true}, {60, 60, false}, {60, 50, false}, {-1, 0, true}, {0, std::nanf(""), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(rules.ReplaceSaveData(c.oldSave, c.newSave), c.replace) << c.oldSave << " -> " << c.newSave;
  }
}

/// The player save with the game's rule: what these rules mean for a record.
TEST(SaveService, WithThePlayerSaveAFirstResultIsAlwaysKeptAndAnEqualOneChangesNothing) {
  User::testkit::SaveBed bed;
  // The stored index is null on purpose, and L3 holds a lost record with the same 100.0 that is
  // pushed later, so every comparison of scores below is a tie.
  bed.Write("userSaveData-en_US.json",
            R"({"LastCompletedLevelId":"L1","MaxLevelIndexCompleted":null,"LevelSaveData":{)"
            R"("L1":{"LevelStatus":4,"SaveData":100.0},"L2":{"LevelStatus":2,"SaveData":100.0},)"
            R"("L3":{"LevelStatus":5,"SaveData":100.0}}})");
  auto localized = std::make_shared<PushStream<Common::IObservable<::Localization::LocalizationInitializedInfo>>>(true);
  auto completed = std::make_shared<PushStream<::Transitions::IGameCompletedStream<Payload, float>>>();
  auto configuration = std::make_shared<::Transitions::testkit::GameConfigurationProperty>();
  configuration->Set(::Transitions::testkit::MakeGameConfiguration(9));
  auto loaded = std::make_shared<User::UserSaveDataStreamFromJson<float>>(bed.io, localized, bed.localization, bed.paths);
  auto toSave = std::make_shared<User::UserSaveDataToSaveStream<Payload, CategoryPayload, float, float>>(
      std::make_shared<SaveService>(), loaded, std::make_shared<PushStream<User::IAdditionalSaveDataStream<float>>>(),
      completed, std::make_shared<PushStream<User::IDebugPanelLastCompletedLevelIdStream>>(), configuration);
  User::UserSaveDataController<Payload, CategoryPayload, float> writer(toSave, bed.io, configuration, bed.paths);
  writer.Initialize();
  // Pushed once the writer is initialized. The subscription below comes later still and must
  // receive the loaded save at once, since `save` is dereferenced straight after it.
  localized->Push({});
  // The readers of the latest save read the highest index at load; absent, it becomes the number of wins.
  User::UserSaveDataPtr<float> save;
  auto subscription = loaded->Subscribe([&](const User::UserSaveDataPtr<float>& latest) { save = latest; });
  // L1 and L2 count as wins and L3, with status 5, does not, which gives 2.
  ASSERT_EQ(save->MaxLevelIndexCompleted(), 2);

  // L4 has no record, so its loss is stored without any comparison, yet it moves neither the last
  // id nor the index. The win on L1 compares 100 < 100, which is false, so status 4 stays.
  completed->Push(Result(UserLevelStatus::Lose, MakeLevel(4, "L4"), 100.0f, 0));
  completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "L1"), 100.0f, 3));
  EXPECT_EQ(bed.Read("userSaveData-en_US.json"),
            R"({"LastCompletedLevelId":"L1","MaxLevelIndexCompleted":2,"LevelSaveData":{)"
            R"("L1":{"LevelStatus":4,"SaveData":100.0},"L2":{"LevelStatus":2,"SaveData":100.0},)"
            R"("L3":{"LevelStatus":5,"SaveData":100.0},"L4":{"LevelStatus":5,"SaveData":100.0}}})")
      << "a losing first result makes a Lose record; an equal win keeps the record";

  // Level 3 raises the index from 2 to 3. The record is judged apart from that, by score alone:
  // 100 < 100 is false and status 5 remains despite the win.
  completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(3, "L3"), 100.0f, 3));
  EXPECT_EQ(bed.Read("userSaveData-en_US.json"),
            R"({"LastCompletedLevelId":"L3","MaxLevelIndexCompleted":3,"LevelSaveData":{)"
            R"("L1":{"LevelStatus":4,"SaveData":100.0},"L2":{"LevelStatus":2,"SaveData":100.0},)"
            R"("L3":{"LevelStatus":5,"SaveData":100.0},"L4":{"LevelStatus":5,"SaveData":100.0}}})")
      << "the first win of L3 moves the id and the index, but an equal result keeps its Lose record";
  writer.Dispose();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
