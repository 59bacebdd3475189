// A unit laid over other parts: what it overrides is its own, every other step
// reaches the part under it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/state/board_level_parts.h"
#include "board/state/data_oriented_letter_solver_script.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Calls = std::vector<std::string>;

/// Writes down every step that reaches it.
class Recording final : public BoardLevelParts {
 public:
  // Keeps a reference, so the list has to outlive this part.
  explicit Recording(Calls& calls) : calls(calls) {}
  void OnFrame(DataOrientedLetterSolverScript&) override { calls.push_back("inner OnFrame"); }
  void ContinueGridGeneration(DataOrientedLetterSolverScript&) override { calls.push_back("inner ContinueGridGeneration"); }
  void RegenerateWithoutRestart(DataOrientedLetterSolverScript&) override {
    calls.push_back("inner RegenerateWithoutRestart");
  }
  void DeleteSaveDataOnDisk(DataOrientedLetterSolverScript&) override { calls.push_back("inner DeleteSaveDataOnDisk"); }
  void ActivateBottomButtons(DataOrientedLetterSolverScript&, const LoadedLevel&) override {
    calls.push_back("inner ActivateBottomButtons");
  }
  void ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript&) override {
    calls.push_back("inner ShowBonusWordTutorialPrompt");
  }
  void ShowBottomItemsTutorial(DataOrientedLetterSolverScript&) override {
    calls.push_back("inner ShowBottomItemsTutorial");
  }
  void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript&) override {
    calls.push_back("inner UpdateProgressOfStarGainFromBonusWord");
  }
  void InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript&) override {
    calls.push_back("inner InformAddStarFromBonusTimeLineFullCompleted");
  }
  void Shuffle(DataOrientedLetterSolverScript&) override { calls.push_back("inner Shuffle"); }
  void RevealWord(DataOrientedLetterSolverScript&) override { calls.push_back("inner RevealWord"); }
  void RevealLetter(DataOrientedLetterSolverScript&) override { calls.push_back("inner RevealLetter"); }

 private:
  // Owned by the test, which declares it before the parts and so destroys it after them.
  Calls& calls;
};

/// Adds to two steps: one before the inner part's, one instead of it.
class Adding final : public ForwardingLevelParts {
 public:
  // Writes to the same list as the inner part, so that one sequence shows the order of calls
  // across both layers.
  Adding(std::shared_ptr<BoardLevelParts> inner, Calls& calls) : ForwardingLevelParts(std::move(inner)), calls(calls) {}
  // Notes its own entry before going inward, which puts "outer" ahead of "inner" in the list.
  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override {
    calls.push_back("outer ContinueGridGeneration");
    Inner().ContinueGridGeneration(board);
  }
  // Does not call Inner(), so no "inner Shuffle" entry may ever appear below this unit.
  void Shuffle(DataOrientedLetterSolverScript&) override { calls.push_back("outer Shuffle"); }

 private:
  Calls& calls;
};

// Calls the twelve steps once each, in the order the base class declares them. The expected list
// of the first test follows this order, so a new step has to be added in both places.
void EveryStep(BoardLevelParts& parts, DataOrientedLetterSolverScript& board) {
  parts.OnFrame(board);
  parts.ContinueGridGeneration(board);
  parts.RegenerateWithoutRestart(board);
  parts.DeleteSaveDataOnDisk(board);
  // The empty level is a temporary that lives until the call returns; the parts used here do not
  // keep it.
  parts.ActivateBottomButtons(board, LoadedLevel{});
  parts.ShowBonusWordTutorialPrompt(board);
  parts.ShowBottomItemsTutorial(board);
  parts.UpdateProgressOfStarGainFromBonusWord(board);
  parts.InformAddStarFromBonusTimeLineFullCompleted(board);
  parts.Shuffle(board);
  parts.RevealWord(board);
  parts.RevealLetter(board);
}

TEST(ForwardingLevelParts, AUnitKeepsWhatItOverridesAndPassesOnEveryOtherStep) {
  Calls calls;
  // A bare board without a scene is enough, as the recording part never touches it.
  DataOrientedLetterSolverScript board;
  Adding parts(std::make_shared<Recording>(calls), calls);
  EveryStep(parts, board);
  // Twelve steps leave thirteen entries: ContinueGridGeneration writes one in each layer, while
  // Shuffle writes the outer one alone.
  EXPECT_EQ(calls, (Calls{"inner OnFrame", "outer ContinueGridGeneration", "inner ContinueGridGeneration",
                          "inner RegenerateWithoutRestart", "inner DeleteSaveDataOnDisk", "inner ActivateBottomButtons",
                          "inner ShowBonusWordTutorialPrompt", "inner ShowBottomItemsTutorial",
                          "inner UpdateProgressOfStarGainFromBonusWord",
                          "inner InformAddStarFromBonusTimeLineFullCompleted", "outer Shuffle", "inner RevealWord",
                          "inner RevealLetter"}));
}

TEST(ForwardingLevelParts, UnitsStackAndTheOuterOneIsReachedFirst) {
  Calls calls;
  DataOrientedLetterSolverScript board;
  // The middle unit is the same class as the outer one, so both write the same "outer" text.
  auto middle = std::make_shared<Adding>(std::make_shared<Recording>(calls), calls);
  Adding outer(middle, calls);
  outer.ContinueGridGeneration(board);
  outer.RevealWord(board);
  // The first "outer" comes from the outermost unit and the second from the middle one. RevealWord
  // is overridden by neither, so it passes through both and leaves a single entry.
  EXPECT_EQ(calls, (Calls{"outer ContinueGridGeneration", "outer ContinueGridGeneration",
                          "inner ContinueGridGeneration", "inner RevealWord"}));
}

TEST(ForwardingLevelParts, WithNoInnerPartTheDoNothingStepsLetPlayBeginWithEveryWord) {
  Calls calls;
  DataOrientedLetterSolverScript board;
  // Set by hand, since no level is loaded here; the base step takes its words and ids from this
  // list.
  board.MutableLevel().managedWords = {"CAT", "DOG"};
  // Raised beforehand so that the last check proves the flag was lowered by the steps and was not
  // merely false from the start.
  board.MutablePlay().loadingNextLevel = true;
  // With null the constructor makes a plain base part. `calls` then receives the outer entries
  // alone, and the effects are read from the board.
  Adding parts(nullptr, calls);
  EveryStep(parts, board);
  EXPECT_EQ(board.Level().currentGridWords, (std::vector<std::string>{"CAT", "DOG"}));
  EXPECT_EQ(board.Level().currentGridIds, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(board.Play().nextSolvableWordsIds, (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(board.Play().loadingNextLevel);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
