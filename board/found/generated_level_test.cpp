// Generated levels end to end: the grid building, the swipes, the found words
// and the checkpoint together on the board's real scene objects. The search
// runs on the shared pool for real; the frames step until it answers.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/found/found_level_parts.h"
#include "board/generation/generation_test_kit.h"
#include "board/swipe/swipe_play.h"
#include "board/testing/scripted_player.h"
#include "platform/io/io_service.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kWords{"HORSE", "CAT", "DOG", "OWL", "EMU", "YAK"};

/// A generation bed with the found words, the checkpoint and the swipes plugged over the grid building.
struct PlayedBed {
  // Declared first and so destroyed last: the board outlives the parts and the listener plugged
  // into it.
  testkit::GenerationBed t;
  std::shared_ptr<LevelCheckpoint> checkpoint;
  std::shared_ptr<FoundWords> found;
  std::shared_ptr<FoundLevelParts> foundParts;
  std::vector<LevelConfiguration> ended;
  engine::rx::CompositeDisposable listening;

  // The parts are stacked: the swipes wrap the found words, which wrap the grid building, so each
  // layer is made after the one it needs.
  PlayedBed() {
    auto& board = t.Board();
    // The found-words display above the grid, as laid out in the game.
    board.Refs().foundWordZone.Get()->SetAnchorMin({0, 0.8f});
    // This zone stops at 0.75 of the height, below the display that starts at 0.8, so the two do
    // not overlap.
    board.Refs().wordsZone.Get()->SetAnchorMax({1, 0.75f});
    checkpoint = std::make_shared<LevelCheckpoint>(LevelCheckpoint::Dependencies{
        std::make_shared<Common::IO::IoService>("PlayedBedKey0123", "PlayedBedIv01234"), nullptr, nullptr, {}, nullptr,
        nullptr, {}});
    // The callback holds the generation parts by shared pointer, which keeps them alive for a
    // bonus word whose dots land late.
    found = std::make_shared<FoundWords>(FoundWords::Dependencies{
        checkpoint, nullptr, [generation = t.parts](DataOrientedLetterSolverScript& b) {
          generation->UpdateProgressOfStarGainFromBonusWord(b);
        }});
    auto generation = t.parts;
    foundParts = std::make_shared<FoundLevelParts>(
        generation, FoundLevelParts::Dependencies{found, checkpoint, [generation] { return generation->IsGenerating(); }, {}});
    auto parts = std::make_shared<SwipeLevelParts>(
        foundParts, SwipePlay::Dependencies{std::make_shared<testkit::Dictionary>(), t.bed.Preferences(), {},
                                            [this](DataOrientedLetterSolverScript& b) { foundParts->RegenerateWithoutRestart(b); },
                                            [generation] { return generation->IsGenerating(); }, {}, found, {}, {}, nullptr, nullptr});
    board.SetLevelParts(parts);
    listening.Add(board.Streams().endGameTriggerSubject.Subscribe(
        [this](const LevelConfiguration& level) { ended.push_back(level); }));
  }
  // The listener writes into this bed through its pointer, so it is cut off before any member
  // goes.
  ~PlayedBed() { listening.Dispose(); }
  bool Start(const LevelConfiguration& level) { return t.Play(level); }
};

// Binary mode keeps the bytes of the checkpoint as they are. A missing file gives an empty string,
// which the resume test checks for.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(GeneratedLevel, TheScriptedPlayerWinsAWholeLevelWithItsStars) {
  PlayedBed p;
  auto level = testkit::MakeLevel(7, kWords);
  ASSERT_TRUE(p.Start(level));
  auto& board = p.t.Board();
  testing::ScriptedPlayer player(p.t.bed, board);
  ASSERT_TRUE(player.PlayAllWords(6000));
  ASSERT_TRUE(p.t.bed.RunUntil([&] { return !p.ended.empty(); }, 3000));
  const auto result = board.ComputeGameResult(level);
  EXPECT_EQ(result.Score, static_cast<int32_t>(kWords.size()));
  EXPECT_GT(result.Score, 0);
  // Every word's row was revealed and its mark shown.
  for (const auto& w : kWords) {
    auto* mark = FoundWords::CompletionMark(board, w);
    ASSERT_NE(mark, nullptr) << w;
    EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, 1.f) << w;
  }
}

TEST(GeneratedLevel, ALevelInterruptedAfterTwoMovesResumesInANewProcess) {
  std::string saved;
  std::vector<std::string> rows;
  {
    // The first bed is gone before the second start; only the file's bytes and the letters on the
    // grid outlive the block.
    PlayedBed p;
    ASSERT_TRUE(p.Start(testkit::MakeLevel(7, kWords)));
    testing::ScriptedPlayer player(p.t.bed, p.t.Board());
    ASSERT_EQ(player.MakeValidMoves(2), 2);
    // The file and the letters are read with the grid at rest, so both describe the same state and
    // no cell is caught on its way.
    ASSERT_TRUE(p.t.bed.RunUntil([&] { return SwipePlay::GridAtRest(p.t.Board()); }, 600));
    ASSERT_EQ(p.t.Board().Level().wordsFound.size(), 2u);
    saved = ReadAll(p.t.Board().Level().currentLevelSavePath);
    for (auto& ref : p.t.Board().Grid().chars) rows.push_back(ref.Get()->text.Get()->GetText());
  }
  ASSERT_FALSE(saved.empty());
  // A process of its own: the test program started again for this test alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In the threadsafe style the child program runs this test again from its top, so saved and rows
  // come from the child's own first half and not from the parent. _Exit leaves without running
  // static destructors, after the inner block has already destroyed the bed.
  EXPECT_EXIT(
      {
        int code = 0;
        {
          PlayedBed p;
          std::ofstream(p.t.Board().Level().currentLevelSavePath, std::ios::binary) << saved;
          auto level = testkit::MakeLevel(7, kWords);
          auto& board = p.t.Board();
          std::vector<std::string> letters;
          if (!p.Start(level)) code = 2;
          for (auto& ref : board.Grid().chars) letters.push_back(ref.Get()->text.Get()->GetText());
          if (code == 0 && (!p.foundParts->Resumed() || board.Level().wordsFound.size() != 2 || letters != rows)) {
            // Resuming means all three: the parts say so, two words are already found, and the
            // letters match slot by slot. Each later check runs only while the code is 0, so the
            // first failure is the one reported.
            code = 3;
          }
          testing::ScriptedPlayer player(p.t.bed, board);
          if (code == 0 && !player.PlayAllWords(6000)) code = 4;
          if (code == 0 && !p.t.bed.RunUntil([&] { return !p.ended.empty(); }, 3000)) code = 5;
          if (code == 0 && board.ComputeGameResult(level).Score != static_cast<int32_t>(kWords.size())) code = 6;
        }
        std::fprintf(stderr, "resume outcome %d\n", code);
        std::_Exit(code);
      },
      ::testing::ExitedWithCode(0), "resume outcome 0")
      << "2: no start, 3: not resumed as saved, 4: not played out, 5: no end, 6: stars";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
