// A level won is in the player save file in the step that records its last
// word, before its end merges the same result again.
#include "meta/progress/level_won_save_data_stream.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shared/saves/saves_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::User {
namespace {

using Transitions::testkit::CategoryPayload;
using Transitions::testkit::Payload;
using Transitions::testkit::PushStream;
using Common::LevelConfig::LevelType;

// Replaces only on a strictly greater value. For an equal result the answer is false (100 > 100),
// which is what lets the same win be merged twice without a change.
class KeepGreater final : public Transitions::ISaveService<float, float> {
 public:
  float ConvertToSaveData(const float& result) override { return result; }
  bool ReplaceSaveData(const float& oldSave, const float& newSave) override { return newSave > oldSave; }
};

/// The board's answer: a perfect win with three stars.
class Board final : public Transitions::IGameService<Payload, float> {
 public:
  Transitions::EndGameResult<Payload, float> ComputeGameResult(
      const Transitions::LevelConfigurationPtr<Payload>& level) override {
    // The answer is the same for any level passed in, so the win and the later end of the level
    // carry identical results.
    return {::User::UserLevelStatus::WinPerfect, level, 100.0f, 3};
  }
};

// The whole path from a won level to the file. Members are initialized in declaration order and
// later ones take earlier ones as arguments, so the order here must be kept: the bed first, the
// writer last.
struct Chain {
  ::User::testkit::SaveBed bed;
  std::shared_ptr<PushStream<Transitions::ILevelWonStream<Payload>>> won =
      std::make_shared<PushStream<Transitions::ILevelWonStream<Payload>>>();
  std::shared_ptr<PushStream<Transitions::IGameCompletedStream<Payload, float>>> completed =
      std::make_shared<PushStream<Transitions::IGameCompletedStream<Payload, float>>>();
  std::shared_ptr<PushStream<Common::IObservable<::Localization::LocalizationInitializedInfo>>> localized =
      std::make_shared<PushStream<Common::IObservable<::Localization::LocalizationInitializedInfo>>>(true);
  std::shared_ptr<Transitions::testkit::GameConfigurationProperty> configuration =
      std::make_shared<Transitions::testkit::GameConfigurationProperty>();
  std::shared_ptr<Board> board = std::make_shared<Board>();
  std::shared_ptr<KeepGreater> rules = std::make_shared<KeepGreater>();
  std::shared_ptr<::User::UserSaveDataStreamFromJson<float>> loaded =
      std::make_shared<::User::UserSaveDataStreamFromJson<float>>(bed.io, localized, bed.localization, bed.paths);
  std::shared_ptr<LevelWonSaveDataStream<Payload, float, float>> additional =
      std::make_shared<LevelWonSaveDataStream<Payload, float, float>>(won, board, rules, loaded);
  std::shared_ptr<::User::UserSaveDataToSaveStream<Payload, CategoryPayload, float, float>> toSave =
      std::make_shared<::User::UserSaveDataToSaveStream<Payload, CategoryPayload, float, float>>(
          rules, loaded, additional, completed, std::make_shared<PushStream<::User::IDebugPanelLastCompletedLevelIdStream>>(),
          configuration);
  ::User::UserSaveDataController<Payload, CategoryPayload, float> writer{toSave, bed.io, configuration, bed.paths};

  Chain() {
    configuration->Set(Transitions::testkit::MakeGameConfiguration(3));
    // Subscribes the writer before a test pushes anything, so no signal is missed.
    writer.Initialize();
  }
  // Runs while all members are still alive, so the writer stops before the streams and the bed it
  // uses are destroyed.
  ~Chain() { writer.Dispose(); }
  // The file name is tied to en_US, the language these tests expect the save to be stored under.
  std::string SaveText() { return bed.Read(bed.paths->UserSaveDataPath("en_US").filename().string()); }
};

// The file is read twice, after the win and after the completed level, and the two texts must
// match exactly.
TEST(LevelWonSaveDataStream, AWonClassicLevelIsSavedAtOnceAndItsEndChangesNothing) {
  Chain c;
  c.localized->Push({});
  c.bed.bed.RunFrames(2);
  const auto level = Transitions::testkit::MakeLevel(2, "L2");
  // No frames are run between this push and the read below: the write has to happen inside the
  // push itself.
  c.won->Push({level});
  const std::string atLastWord = c.SaveText();
  ASSERT_FALSE(atLastWord.empty()) << "the win is written in the step of the last word";
  const auto save = nlohmann::json::parse(atLastWord);
  EXPECT_EQ(save["MaxLevelIndexCompleted"], 2);
  EXPECT_EQ(save["LastCompletedLevelId"], "L2");

  // Built from the same board and level as the win, so the merge meets a result it already holds.
  c.completed->Push(c.board->ComputeGameResult(level));  // the end-of-level animation is over
  EXPECT_EQ(c.SaveText(), atLastWord);
}

// Each win is dropped by a different operator: the first finds no loaded save to combine with, the
// second fails the filter on the level type. An empty folder shows that neither reached the
// writer.
TEST(LevelWonSaveDataStream, OnlyAClassicLevelWonAfterTheSaveIsLoadedCounts) {
  Chain c;
  c.won->Push({Transitions::testkit::MakeLevel(1, "L1")});  // before the save is loaded
  c.localized->Push({});
  c.bed.bed.RunFrames(2);
  c.won->Push({Transitions::testkit::MakeLevel(20260101, "D1", LevelType::DailyPuzzle)});
  EXPECT_EQ(c.bed.Listing(), "");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::User
