// The level checkpoint on the board's real scene objects over hand-made grids:
// what is written after a move, what a level start restores, deletes or keeps.
#include "board/checkpoint/level_checkpoint.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/found/found_test_kit.h"
#include "board/testing/scripted_player.h"
#include "engine/io/json_parse.h"
#include "platform/io/background_writer.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

namespace fs = std::filesystem;
using foundkit::FoundBed;
using foundkit::MakeLevel;
using Common::LevelConfig::LevelType;

// Both lists hold the same text but play different parts: the first is the level's words, the
// second the rows of the grid handed to the bed. Each word fills one row from left to right, so a
// word's index is also its row here. Tests of a resumed level pass XXX rows instead, so that
// readable letters can only have come from the file.
const std::vector<std::string> kWords{"CAT", "DOG", "EMU"};
const std::vector<std::string> kRows{"CAT", "DOG", "EMU"};

// A missing file yields an empty string and no error, so a caller that needs a real checkpoint has
// to check for empty text or for the file itself.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// Overwrites the file in place; the stream closes on return, so the text is complete before the
// following `Start` reads it. Call it before `Start`, because a checkpoint is read only when a
// level starts.
void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

/// Level 8 with CAT found and GOD (DOG swiped backwards) as a bonus word: the checkpoint's text.
std::string TwoMovesCheckpoint() {
  FoundBed t;
  // GOD has to be in the dictionary before the swipe: it is not one of the level's words, so only
  // the dictionary can make it a bonus word.
  t.dictionary->words = {"GOD"};
  EXPECT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
  testing::ScriptedPlayer player(t.bed, t.Board());
  EXPECT_TRUE(player.SwipeWord("CAT"));
  auto dog = player.FindWord("DOG");
  // The cells of D, O, G are visited as G, O, D. DOG itself stays unfound and its letters stay on
  // the grid, so the checkpoint holds one found word, one bonus word and two words left.
  std::reverse(dog.begin(), dog.end());
  EXPECT_TRUE(player.SwipeCells(dog));
  EXPECT_TRUE(t.Settle());
  EXPECT_EQ(t.Board().Level().bonusWordsFound, std::set<std::string>{"GOD"});
  return ReadAll(t.CheckpointPath());
}

bool LogHas(FoundBed& t, const std::string& text) { return t.bed.Log().Contains(text); }

TEST(LevelCheckpoint, ALevelInterruptedAfterTwoMovesResumesWhereItWas) {
  const std::string saved = TwoMovesCheckpoint();
  ASSERT_FALSE(saved.empty());

  FoundBed t;  // a fresh board, as after a restart
  WriteAll(t.CheckpointPath(), saved);
  auto level = MakeLevel(8, kWords);
  // No level word can be read from XXX rows, so a resume that wrongly laid out the new grid would
  // fail the row check below as well as the `laidOut` count.
  ASSERT_TRUE(t.Start(level, {"XXX", "XXX", "XXX"}));
  auto& board = t.Board();
  EXPECT_EQ(t.grid->laidOut, 0) << "no new grid is built for a resumed level";
  EXPECT_TRUE(t.foundParts->Resumed());
  EXPECT_TRUE(board.Level().loadedFromDisk);
  ASSERT_EQ(t.generated.size(), 1u);
  EXPECT_TRUE(t.generated[0].LoadedFromSave);
  // CAT's row is gone, DOG and EMU have each moved one row, and the freed row comes last as dots.
  // GOD removed no letters, otherwise the first row would be missing too.
  EXPECT_EQ(t.Rows(), (std::vector<std::string>{"DOG", "EMU", "..."}));
  EXPECT_EQ(board.Level().wordsFound, std::set<std::string>{"CAT"});
  EXPECT_EQ(board.Level().bonusWordsFound, std::set<std::string>{"GOD"});
  // One star for CAT; the bonus word adds none here. The score of 3 at the end is this restored
  // star plus one each for DOG and EMU.
  EXPECT_EQ(board.Level().currentLevelLevelStarsFound.Value(), 1);
  EXPECT_EQ(board.Refs().bonusWordsFoundText.Get()->GetText(), "1");
  // `lineDic` gives the line of a word in the found-words display, and that line indexes
  // `charsFound`. The display has to be restored along with the grid: CAT's letters revealed and
  // its completion mark at full scale, DOG's mark still at zero.
  const auto& cat = board.Grid().charsFound[static_cast<size_t>(board.Grid().lineDic.at("CAT"))];
  EXPECT_EQ(cat[0].Get()->State(), LetterState::Revealed);
  EXPECT_FLOAT_EQ(FoundWords::CompletionMark(board, "CAT")->GetTransform().LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(FoundWords::CompletionMark(board, "DOG")->GetTransform().LocalScale().x, 0.f);

  // The rest of the level plays on the restored grid to its end.
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.PlayAllWords());
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.ended.empty(); }, 3000));
  EXPECT_EQ(board.ComputeGameResult(level).Score, 3);
}

// The resume runs in a forked child with its own board and file. A failed expectation in the child
// would not reach the parent's test result, so the child folds its checks into one boolean and
// hands it back as its exit status.
TEST(LevelCheckpoint, AResumeInANewProcessFindsTheCheckpoint) {
  const std::string saved = TwoMovesCheckpoint();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FoundBed t;
    WriteAll(t.CheckpointPath(), saved);
    const bool started = t.Start(MakeLevel(8, kWords), {"XXX", "XXX", "XXX"});
    // Two words are left of three because CAT was restored as found. The `&&` chain stops at a
    // failed start, so the board is not examined in that case.
    const bool resumed = started && t.foundParts->Resumed() && t.Board().Level().wordsFound.count("CAT") == 1 &&
                         t.Board().Level().currentGridWords.size() == 2;
    // `_exit` ends the child without running exit handlers or flushing the output buffers copied
    // from the parent, so the child neither goes on with the remaining tests nor prints the
    // parent's pending output again.
    _exit(resumed ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The exit status means something only after a normal exit; a child that crashed on a signal
  // stops here instead of being judged by `WEXITSTATUS`.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// `index`, `words`, `type` and `timed` describe the level being started, while `edit` changes the
// saved file before it is read; a null `edit` keeps the record as saved. `resumed` is the expected
// outcome.
struct MismatchCase {
  const char* name;
  int32_t index;
  std::vector<std::string> words;
  LevelType type;
  bool timed;
  std::function<void(nlohmann::json&)> edit;
  bool resumed;
};

TEST(LevelCheckpoint, ACheckpointOfAnotherLevelIsDeletedAndTheNewGridPlayed) {
  const std::string saved = TwoMovesCheckpoint();
  const MismatchCase cases[] = {
      {"the same level", 8, kWords, LevelType::Classic, false, nullptr, true},
      {"another level index", 9, kWords, LevelType::Classic, false, nullptr, false},
      {"another word count", 8, {"CAT", "DOG", "EMU", "YAK"}, LevelType::Classic, false, nullptr, false},
      {"an earlier version", 8, kWords, LevelType::Classic, false,
       [](nlohmann::json& j) { j["SavedCompatibilityVersion"] = 20220101; }, false},
      // A daily level's index is its date.
      {"another level type", 8, kWords, LevelType::DailyPuzzle, false,
       [](nlohmann::json& j) { j["CurrentLevel"] = 20260101; }, false},
      {"a timed daily level", 8, kWords, LevelType::DailyPuzzle, true,
       [](nlohmann::json& j) {
         // Type and index are both made to match the daily level, so the running timer is the one
         // thing left that can refuse the record. The next case uses the same edit with the timer
         // off and resumes.
         j["LevelType"] = 1;
         j["CurrentLevel"] = 20260101;
       },
       false},
      {"the daily record on its daily level", 8, kWords, LevelType::DailyPuzzle, false,
       [](nlohmann::json& j) {
         j["LevelType"] = 1;
         j["CurrentLevel"] = 20260101;
       },
       true},
      {"a word in another order", 8, {"DOG", "CAT", "EMU"}, LevelType::Classic, false, nullptr, false},
      {"a word in another case", 8, {"cat", "DOG", "EMU"}, LevelType::Classic, false, nullptr, false},
      {"a grid asked smaller than the level's words need", 8, kWords, LevelType::Classic, false,
       [](nlohmann::json& j) {
         // The edit changes the asked size, not the cells, which stay three by three. Two by two
         // gives 4 cells for the nine letters of CAT, DOG and EMU, and no side long enough for a
         // word. An asked size above the laid one is accepted, as the last case shows with width 5
         // over 3 columns.
         j["GridWidth"] = 2;
         j["GridHeight"] = 2;
       },
       false},
      {"a laid grid taller than the grid asked", 8, kWords, LevelType::Classic, false,
       [](nlohmann::json& j) { j["GridHeight"] = 2; }, false},
      {"no grid size", 8, kWords, LevelType::Classic, false,
       [](nlohmann::json& j) {
         // With both keys gone no usable size is left to check the words against, so the record is
         // refused and not rebuilt from its cells alone.
         j.erase("GridWidth");
         j.erase("GridHeight");
       },
       false},
      {"a grid asked larger than the one laid", 8, kWords, LevelType::Classic, false,
       [](nlohmann::json& j) { j["GridWidth"] = 5; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoundBed t;
    auto j = engine::io::ParseJson(saved);
    if (c.edit) c.edit(j);
    WriteAll(t.CheckpointPath(), j.dump());
    // The timed mode is set before `Start`, since the decision to keep or delete the file is taken
    // while the level starts.
    t.timed->on = c.timed;
    ASSERT_TRUE(t.Start(MakeLevel(c.index, c.words, c.type), {"CAT", "DOG", "EMU"}));
    EXPECT_EQ(t.foundParts->Resumed(), c.resumed);
    // The outcomes exclude each other: a resume lays out no grid and keeps the file, a refusal
    // lays out exactly one and deletes it. The single found word after a resume is CAT; a refused
    // record must leave none behind.
    EXPECT_EQ(t.grid->laidOut, c.resumed ? 0 : 1);
    EXPECT_EQ(fs::exists(t.CheckpointPath()), c.resumed);
    EXPECT_EQ(t.Board().Level().wordsFound.size(), c.resumed ? 1u : 0u);
  }
}

// The win is kept in the step that keeps the last word, and a checkpoint with
// every word found, seen at the next start (a kill came before the win was
// saved), ends the level as a win instead of playing it again.
TEST(LevelCheckpoint, TheLastWordRecordsTheWinAndACheckpointWithEveryWordFoundCountsAsIt) {
  std::string saved;
  {
    FoundBed t;
    // The size of this list is the number of wins, and each value tells whether the level had
    // already ended at that win. The final `{0}` therefore checks two things at once: one win,
    // recorded before any end.
    std::vector<size_t> wonAfterEnds;  // how many ends came before each win
    t.listening.Add(t.Board().Streams().levelWonSubject.Subscribe(
        [&](const ::Transitions::LevelWon<LevelConfigData>& won) {
          EXPECT_EQ(won.Level->LevelIndex(), 8);
          wonAfterEnds.push_back(t.ended.size());
        }));
    ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
    testing::ScriptedPlayer player(t.bed, t.Board());
    ASSERT_TRUE(player.SwipeWord("CAT"));
    ASSERT_TRUE(player.SwipeWord("DOG"));
    ASSERT_TRUE(t.Settle());
    EXPECT_TRUE(wonAfterEnds.empty()) << "a word still to find";
    ASSERT_TRUE(player.SwipeWord("EMU"));
    // The wait stops as soon as the win is seen, so the file is read while the end-of-level
    // animation is still to finish. This is the state a kill at that moment would leave on disk.
    ASSERT_TRUE(t.bed.RunUntil([&] { return !wonAfterEnds.empty(); }, 600));
    saved = ReadAll(t.CheckpointPath());
    EXPECT_TRUE(ParseProtoSaveData(saved).CurrentGridWords.empty()) << "the win comes with the last word's checkpoint";
    ASSERT_TRUE(t.bed.RunUntil([&] { return !t.ended.empty(); }, 3000));
    EXPECT_EQ(wonAfterEnds, std::vector<size_t>{0}) << "once, before the end-of-level animation ends";
  }

  FoundBed t;  // killed during the end-of-level animation: the next start
  int wins = 0;
  // Subscribed before `Start` because the win of a finished checkpoint is recorded during the
  // restore; a later subscription would miss it and `wins` would stay 0.
  t.listening.Add(t.Board().Streams().levelWonSubject.Subscribe(
      [&](const ::Transitions::LevelWon<LevelConfigData>&) { ++wins; }));
  WriteAll(t.CheckpointPath(), saved);
  auto level = MakeLevel(8, kWords);
  ASSERT_TRUE(t.Start(level, {"XXX", "XXX", "XXX"}));
  EXPECT_TRUE(t.foundParts->Resumed());
  EXPECT_EQ(t.grid->laidOut, 0) << "the won level is not played again";
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(t.Board().Level().wordsFound, (std::set<std::string>{"CAT", "DOG", "EMU"}));
  ASSERT_TRUE(t.bed.RunUntil([&] { return !t.ended.empty(); }, 3000)) << "the level ends as a win";
  EXPECT_EQ(t.Board().ComputeGameResult(level).Score, 3);
  // Checked again after the end: finishing the resumed level must not record the win a second
  // time.
  EXPECT_EQ(wins, 1);
}

// The edit works on text and not on parsed JSON, so that a case can also cut the file into
// something that no longer parses.
struct EditCase {
  const char* name;
  std::function<std::string(const std::string&)> edit;
};

TEST(LevelCheckpoint, AnEditedCheckpointIsDeletedWithItsLogLinesAndTheBoardUntouched) {
  const std::string saved = TwoMovesCheckpoint();
  // Turns a JSON edit into a text edit: parse, change, dump. The inner lambda captures `edit` by
  // value because the parameter is gone by the time the case runs.
  auto edited = [&](std::function<void(nlohmann::json&)> edit) {
    return [edit](const std::string& text) {
      auto j = engine::io::ParseJson(text);
      edit(j);
      return j.dump();
    };
  };
  const EditCase cases[] = {
      {"letter state 9", edited([](nlohmann::json& j) { j["CellSaveData"][4]["LetterState"] = 9; })},
      {"a cell outside the grid", edited([](nlohmann::json& j) { j["CellSaveData"][4]["X"] = 99; })},
      {"a word id past the list", edited([](nlohmann::json& j) { j["CurrentGridIds"][0] = 99; })},
      {"a found-words line past the display", edited([](nlohmann::json& j) { j["LineDic"]["DOG"] = 7; })},
      {"truncated JSON", [](const std::string& text) { return text.substr(0, text.size() - 40); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoundBed t;
    t.bed.Log();
    WriteAll(t.CheckpointPath(), c.edit(saved));
    ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
    EXPECT_FALSE(t.foundParts->Resumed());
    EXPECT_EQ(t.grid->laidOut, 1) << "the new grid is played";
    // These checks catch a half-done restore: a record with one bad value must be refused before
    // any of it reaches the board, so the new grid stands with no found or bonus words from the
    // file.
    EXPECT_EQ(t.Rows(), kRows);
    EXPECT_TRUE(t.Board().Level().wordsFound.empty());
    EXPECT_TRUE(t.Board().Level().bonusWordsFound.empty());
    EXPECT_FALSE(fs::exists(t.CheckpointPath()));
    EXPECT_TRUE(LogHas(t, "CheckForSaveDataToLoadFrom : Log Exception"));
    EXPECT_TRUE(LogHas(t, "CheckForSaveDataToLoadFrom : Trying to delete the current Level Save Because we did not read"));
  }
}

TEST(LevelCheckpoint, AMissingFileIsNoErrorAndNothingIsWrittenBeforeTheFirstMove) {
  FoundBed t;
  t.bed.Log();
  ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
  EXPECT_EQ(t.grid->laidOut, 1);
  EXPECT_FALSE(fs::exists(t.CheckpointPath()));
  EXPECT_EQ(t.checkpoint->Writes(), 0);
  // The absent file is the usual case at a first start, so it must not leave an exception in the
  // log as an unreadable one does.
  EXPECT_EQ(t.bed.Log().Count(engine::core::LogLevel::Exception), 0u);
}

TEST(LevelCheckpoint, NothingIsWrittenDuringTheTutorialLevel) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(1, kWords), kRows));
  auto& board = t.Board();
  board.MutablePlay().tutorialGamePlayEnabled = true;
  // The two lists run in parallel: the first tutorial word is CAT, and 0 is its index among the
  // level's words. Both are set by hand because this bed starts an ordinary level.
  board.MutableLevel().tutorialGridWordsOrdered = {"CAT"};
  board.MutableLevel().tutorialGridWordsOrderedIndexes = {0};
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.Settle());
  // Proves that the swipe counted as a move; without it, zero writes could simply mean that
  // nothing had happened on the board.
  EXPECT_EQ(board.Level().wordsFound, std::set<std::string>{"CAT"});
  EXPECT_EQ(t.checkpoint->Writes(), 0);
  EXPECT_FALSE(fs::exists(t.CheckpointPath()));
}

TEST(LevelCheckpoint, TheCountdownIsWrittenOnlyWhileTheTimedModeIsOn) {
  using namespace std::chrono_literals;
  // The remaining 42.5 s become 425,000,000 ticks in the file and the full 60 s become
  // 600,000,000, at 10,000 ticks per millisecond. The bed holds the same countdown in both cases,
  // so the empty record of the first comes from the mode being off.
  const DailyPuzzle::TimerSave left{false, 42500ms, 60s};
  struct Case {
    bool timed;
    TimerSaveData written;
  } cases[] = {
      {false, {}},
      {true, {true, 425'000'000, 600'000'000}},  // 100-nanosecond ticks
  };
  for (const auto& c : cases) {
    FoundBed t;
    t.timed->on = c.timed;
    t.timed->save = left;
    ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
    testing::ScriptedPlayer player(t.bed, t.Board());
    ASSERT_TRUE(player.SwipeWord("CAT"));
    ASSERT_TRUE(t.Settle());
    const auto saved = ParseProtoSaveData(ReadAll(t.CheckpointPath()));
    EXPECT_EQ(saved.TimerSave, c.written) << "timed " << c.timed;
    EXPECT_EQ(saved.TimerRemainingTime, 0) << "timed " << c.timed;
  }
}

TEST(LevelCheckpoint, ALetterSavedWhileFallingComesBackAtRest) {
  FoundBed t;
  // EFH belongs to no word and is there to fall: once DOG is removed it drops one row, from the
  // third place to the second, while ABC stays where it is.
  ASSERT_TRUE(t.Start(MakeLevel(8, {"DOG", "ABC"}), {"ABC", "DOG", "EFH"}));
  testing::ScriptedPlayer player(t.bed, t.Board());
  // Without settle frames the player returns right after the swipe, which leaves the letters in
  // motion for the loop below to catch the write.
  player.settleFrames = 0;
  ASSERT_TRUE(player.SwipeWord("DOG"));
  ASSERT_TRUE(t.bed.RunUntil([&] { return fs::exists(t.CheckpointPath()); }, 600));
  const std::string saved = ReadAll(t.CheckpointPath());
  const auto record = ParseProtoSaveData(saved);
  const bool caughtFalling = std::any_of(record.CellSaveData.begin(), record.CellSaveData.end(), [](const CellSaveData& c) {
    return c.LetterState == static_cast<int32_t>(LetterState::Falling);
  });
  // Guards the premise of the test: had the letters landed before the write, the resumed board
  // would be at rest anyway and the checks below would prove nothing.
  ASSERT_TRUE(caughtFalling) << "the write came after the letters landed";

  FoundBed resumed;
  WriteAll(resumed.CheckpointPath(), saved);
  ASSERT_TRUE(resumed.Start(MakeLevel(8, {"DOG", "ABC"}), {"XXX", "XXX", "XXX"}));
  ASSERT_TRUE(resumed.foundParts->Resumed());
  for (auto& ref : resumed.Board().Grid().chars) {
    EXPECT_FALSE(IsMoving(ref.Get()->State()));
  }
  // The letters stand where the fall would have ended, not where they were when the record was
  // written.
  EXPECT_EQ(resumed.Rows(), (std::vector<std::string>{"ABC", "EFH", "..."}));
}

TEST(LevelCheckpoint, CrescentMoonsComeBackOnlyWhileTheirMissionRuns) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
  auto& board = t.Board();
  // The flag is put on the letters of the found-words display, not on those of the grid, so it is
  // saved under `TopCellSaveData` by line and letter.
  for (auto& ref : board.Grid().charsFound[static_cast<size_t>(board.Grid().lineDic.at("EMU"))])
    ref.Get()->SetAsCrescentMoon(true, 0);
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.Settle());
  const std::string saved = ReadAll(t.CheckpointPath());
  ASSERT_TRUE(ParseProtoSaveData(saved).TopCellSaveData[2][0].IsCrescentMooned);

  FoundBed resumed;  // no mission runs
  WriteAll(resumed.CheckpointPath(), saved);
  ASSERT_TRUE(resumed.Start(MakeLevel(8, kWords), {"XXX", "XXX", "XXX"}));
  ASSERT_TRUE(resumed.foundParts->Resumed());
  for (auto& line : resumed.Board().Grid().charsFound) {
    for (auto& ref : line) EXPECT_FALSE(ref.Get()->IsCrescentMooned());
  }
}

struct DiskFullCase {
  const char* name;
  int64_t freeBytes;  ///< negative: the platform cannot tell
  bool reported;
};

TEST(LevelCheckpoint, AFailedWriteDeletesTheCheckpointAndReportsAFullDiskWhereItCanBeMeasured) {
  const DiskFullCase cases[] = {
      {"free space measurable", 4096, true},
      {"free space unknown", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The wrapper passes calls to a real file service until `diskFull` is set, so the first write
    // succeeds and leaves an older checkpoint for the failed one to delete.
    auto io = std::make_shared<foundkit::FlakyIo>(
        std::make_shared<Common::IO::IoService>("FoundBedKey01234", "FoundBedIv012345"));
    FoundBed t({.io = io});
    t.bed.Log();
    t.storage->bytes = c.freeBytes;
    t.dictionary->words = {"GOD"};
    ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
    testing::ScriptedPlayer player(t.bed, t.Board());
    ASSERT_TRUE(player.SwipeWord("CAT"));
    ASSERT_TRUE(t.Settle());
    ASSERT_TRUE(fs::exists(t.CheckpointPath()));

    io->diskFull = true;
    auto dog = player.FindWord("DOG");
    std::reverse(dog.begin(), dog.end());
    ASSERT_TRUE(player.SwipeCells(dog));  // a bonus word writes at once
    EXPECT_EQ(t.checkpoint->FailedWrites(), 1);
    EXPECT_FALSE(fs::exists(t.CheckpointPath())) << "a stale checkpoint would resume the level as it was";
    EXPECT_EQ(LogHas(t, "UpdateSaveDataOnDisk : We could not write to disk, setting bytes left to 0"), c.reported);
    EXPECT_EQ(t.diskFullReports, c.reported ? 1 : 0);
    // The reported value is 0 and not the 4096 bytes the storage gives: the measurement decides
    // whether to report, the failed write decides what. With unknown free space the property is
    // not set at all.
    EXPECT_EQ(t.analytics->UserProperty("device_available_bytes"), c.reported ? std::optional<std::string>("0")
                                                                            : std::nullopt);
    // The level plays on to its end.
    ASSERT_TRUE(player.PlayAllWords());
    ASSERT_TRUE(t.bed.RunUntil([&] { return !t.ended.empty(); }, 3000));
  }
}

TEST(LevelCheckpoint, ARelayingOfTheLettersAndABonusStarEachWriteTheCheckpoint) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
  auto& board = t.Board();
  t.foundParts->RegenerateWithoutRestart(board);
  EXPECT_EQ(t.grid->relaid, 1);
  // The check for the write comes one frame after the relaying, while `relaid` is already counted
  // when the call returns.
  t.bed.RunFrames(1);
  EXPECT_EQ(t.checkpoint->Writes(), 1) << "a shuffle or a stuck grid saves once laid out again";
  t.foundParts->UpdateProgressOfStarGainFromBonusWord(board);
  EXPECT_EQ(t.checkpoint->Writes(), 1) << "a dial step without a star changes nothing saved";
  // One star per step makes the next dial step earn a star. That changes
  // `CurrentGridStarsGainFromBonusWords`, so a second write is expected, where the step before had
  // nothing new to save.
  t.grid->starsPerDialStep = 1;
  t.foundParts->UpdateProgressOfStarGainFromBonusWord(board);
  EXPECT_EQ(t.checkpoint->Writes(), 2);
  EXPECT_EQ(ParseProtoSaveData(ReadAll(t.CheckpointPath())).CurrentGridStarsGainFromBonusWords, 1);
}

TEST(LevelCheckpoint, ALevelResetDeletesTheFile) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
  testing::ScriptedPlayer player(t.bed, t.Board());
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.Settle());
  ASSERT_TRUE(fs::exists(t.CheckpointPath()));
  // Goes through the found parts and not straight to the checkpoint, so the test also covers the
  // way the board reaches the deletion.
  t.foundParts->DeleteSaveDataOnDisk(t.Board());
  EXPECT_FALSE(fs::exists(t.CheckpointPath()));
}

// As the shipped scene writes it: the game's thread queues the record, the
// writer's thread writes the newest, a deletion queued after a write leaves no
// file, and a failed write's file goes on the writer's thread while its
// reports wait for the game's.
TEST(LevelCheckpoint, OnABackgroundWriterTheFileFollowsInOrderAndAFailureReportsOnTheGamesThread) {
  auto io = std::make_shared<foundkit::FlakyIo>(
      std::make_shared<Common::IO::IoService>("FoundBedKey01234", "FoundBedIv012345"));
  FoundBed t({.io = io});
  t.bed.Log();
  ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
  testing::ScriptedPlayer player(t.bed, t.Board());
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.Settle());
  // Built on the same file service as the bed, so that setting `diskFull` later also reaches the
  // writes made on the writer's thread.
  auto writer = std::make_shared<Common::IO::BackgroundWriter>(io);
  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;
  int32_t reports = 0;
  // A second checkpoint over the bed's board and file, this time with a writer; the bed's own one
  // made the first save. Its `toGameThread` only stores the work, under a lock because it is
  // called from the writer's thread, so the test plays the game's thread and decides when the
  // reports run.
  LevelCheckpoint checkpoint({io, t.storage, t.analytics, [&] { ++reports; }, nullptr, writer,
                              [&](std::function<void()> work) {
                                std::lock_guard lock(postedMutex);
                                posted.push_back(std::move(work));
                              }});
  auto& board = t.Board();
  const fs::path path = t.CheckpointPath();

  // Whether the record with 1 coin ever reaches the disk depends on timing, since the second may
  // replace it while it waits. Only the last state, 2 coins, is certain after the flush.
  for (int32_t coins : {1, 2}) {
    board.MutableLevel().coinsFound = coins;
    ASSERT_TRUE(checkpoint.UpdateSaveDataOnDisk(board));
  }
  writer->Flush();
  EXPECT_EQ(ParseProtoSaveData(ReadAll(path)).CoinsFound, 2);
  // No flush between the write and the deletion: both may be waiting at once, and the order in the
  // queue alone keeps the file from reappearing.
  ASSERT_TRUE(checkpoint.UpdateSaveDataOnDisk(board));
  checkpoint.DeleteSaveDataOnDisk(board);
  writer->Flush();
  EXPECT_FALSE(fs::exists(path)) << "the queued write came back after the deletion";

  ASSERT_TRUE(checkpoint.UpdateSaveDataOnDisk(board));
  writer->Flush();
  ASSERT_TRUE(fs::exists(path));
  io->diskFull = true;  // the writer is idle: its next write reads this after the queue's lock
  EXPECT_TRUE(checkpoint.UpdateSaveDataOnDisk(board)) << "a queued write counts as written";
  writer->Flush();
  // The count and the deletion are done on the writer's side, so both can be seen after the flush
  // although the reports have not run yet.
  EXPECT_EQ(checkpoint.FailedWrites(), 1);
  EXPECT_FALSE(fs::exists(path)) << "a stale checkpoint would resume the level as it was";
  EXPECT_EQ(reports, 0);
  ASSERT_EQ(posted.size(), 1u);
  // Running the stored work by hand delivers the disk-full event and the analytics property, which
  // shows that the failure posted both together as one piece of work.
  posted.front()();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(t.analytics->UserProperty("device_available_bytes"), std::optional<std::string>("0"));
}

// A writer killed at any moment leaves the old or the new checkpoint: a child
// process rewrites the checkpoint of a played board over and over and is
// killed at random moments; every read afterwards is one of the two records.
TEST(LevelCheckpoint, AWriterKilledDuringAWriteLeavesTheOldOrTheNewCheckpoint) {
  FoundBed t;
  ASSERT_TRUE(t.Start(MakeLevel(8, kWords), kRows));
  auto& board = t.Board();
  testing::ScriptedPlayer player(t.bed, board);
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(t.Settle());
  // Two states of the board that differ only in their coins.
  auto write = [&](int32_t coins) {
    board.MutableLevel().coinsFound = coins;
    return t.checkpoint->UpdateSaveDataOnDisk(board);
  };
  ASSERT_TRUE(write(1));
  const std::string oldText = ReadAll(t.CheckpointPath());
  ASSERT_TRUE(write(2));
  const std::string newText = ReadAll(t.CheckpointPath());
  // The test tells the two records apart by their full text, so they must differ, and each must
  // come out the same whenever its coin count is written again.
  ASSERT_NE(oldText, newText);
  const auto folder = t.CheckpointPath().parent_path();
  const auto name = t.CheckpointPath().filename();
  // True when the folder holds nothing beside the checkpoint. An atomic replace cut short leaves
  // its temporary file there, which is how a kill inside a write is recognised.
  auto onlyTheFile = [&] {
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) entries += entry.path().filename() == name ? 0 : 1;
    return entries == 0;
  };

  // Kills fall within about two writes of the child's start, whatever the build's speed.
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) write(2);
  const auto oneWrite =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count() / 5;
  std::mt19937 random(20261228);
  // Pauses in microseconds. With a write of 300 they run from 0 to 800, so a kill may come before,
  // during or after the child's first writes; the fixed 200 keeps a useful spread when a write is
  // very fast.
  std::uniform_int_distribution<long> pause(0, 2 * oneWrite + 200);
  int sawOld = 0, sawNew = 0, interrupted = 0;
  for (int round = 0; round < 60; ++round) {
    // The starting record alternates, 1 coin in even rounds and 2 in odd ones. This write also
    // clears leftovers of the round before, so `interrupted` counts each round on its own.
    write(round % 2 == 0 ? 1 : 2);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no end: the child leaves it only through the kill, and so never runs the rest
      // of the test. It starts with 2 coins, then alternates.
      for (int i = 0;; ++i) write(i % 2 == 0 ? 2 : 1);
    }
    usleep(static_cast<useconds_t>(pause(random)));
    // SIGKILL cannot be caught, so the child gets no chance to finish or clean up. The `waitpid`
    // after it makes sure that the child is gone before the folder and file are examined.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!onlyTheFile()) ++interrupted;
    const std::string text = ReadAll(t.CheckpointPath());
    ASSERT_TRUE(text == oldText || text == newText) << "round " << round << ": a torn file of " << text.size() << " bytes";
    (text == oldText ? sawOld : sawNew)++;
    // Matching one of the two texts shows that the bytes are whole; this also shows that the
    // record still parses and could be restored.
    EXPECT_EQ(ValidateProtoSaveData(ParseProtoSaveData(text)), std::nullopt);
  }
  // The three counts keep the test from passing idly: both records must have been seen, and at
  // least one kill must have left a temporary file behind.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_GT(interrupted, 0) << "no kill landed inside a write";
  // The next write removes what the killed writers left.
  write(1);
  EXPECT_TRUE(onlyTheFile());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
