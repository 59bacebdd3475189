/*
 * Supplies the bottom and the middle of the stack of level units. The base steps have empty
 * bodies, apart from the one that runs once a level is entered: it makes every managed word
 * playable and hands control back to the board through LetPlayBegin. The forwarding class holds
 * one shared inner part and passes each step down with its arguments unchanged. A call therefore
 * travels through the stack until a unit answers it without going further or the base ends it.
 */
#include "board/state/board_level_parts.h"

#include "board/state/data_oriented_letter_solver_script.h"

namespace Lettora::Scripts::Runtime::Proto {

// ---- the do-nothing steps under every unit

void BoardLevelParts::OnFrame(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  auto& level = board.MutableLevel();
  // Copied, not moved: the managed words stay complete while the grid's own list is emptied as
  // play goes on.
  level.currentGridWords = level.managedWords;
  // The ids are appended below, so ids left from an earlier level would otherwise stay in front of
  // the new ones.
  level.currentGridIds.clear();
  // An id is the word's position in managedWords, so {"CAT", "DOG"} gives {0, 1}. An empty level
  // gives no ids and so no playable word.
  for (int32_t i = 0; i < static_cast<int32_t>(level.managedWords.size()); ++i) level.currentGridIds.push_back(i);
  board.MutablePlay().nextSolvableWordsIds = level.currentGridIds;
  // Comes last because words, ids and playable ids must all be in place before play may start.
  board.LetPlayBegin();
}
void BoardLevelParts::RegenerateWithoutRestart(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::DeleteSaveDataOnDisk(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::ActivateBottomButtons(DataOrientedLetterSolverScript&, const LoadedLevel&) {}
void BoardLevelParts::ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::ShowBottomItemsTutorial(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::Shuffle(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::RevealWord(DataOrientedLetterSolverScript&) {}
void BoardLevelParts::RevealLetter(DataOrientedLetterSolverScript&) {}

// ---- every step a unit does not override, to the part under it

ForwardingLevelParts::ForwardingLevelParts(std::shared_ptr<BoardLevelParts> innerParts)
    : inner(innerParts ? std::move(innerParts) : std::make_shared<BoardLevelParts>()) {}

// The constructor puts a base object where it is given null, so the forwards below call `inner`
// without a check.
void ForwardingLevelParts::OnFrame(DataOrientedLetterSolverScript& board) { inner->OnFrame(board); }
void ForwardingLevelParts::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  inner->ContinueGridGeneration(board);
}
void ForwardingLevelParts::RegenerateWithoutRestart(DataOrientedLetterSolverScript& board) {
  inner->RegenerateWithoutRestart(board);
}
void ForwardingLevelParts::DeleteSaveDataOnDisk(DataOrientedLetterSolverScript& board) {
  inner->DeleteSaveDataOnDisk(board);
}
void ForwardingLevelParts::ActivateBottomButtons(DataOrientedLetterSolverScript& board, const LoadedLevel& level) {
  inner->ActivateBottomButtons(board, level);
}
void ForwardingLevelParts::ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript& board) {
  inner->ShowBonusWordTutorialPrompt(board);
}
void ForwardingLevelParts::ShowBottomItemsTutorial(DataOrientedLetterSolverScript& board) {
  inner->ShowBottomItemsTutorial(board);
}
void ForwardingLevelParts::UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) {
  inner->UpdateProgressOfStarGainFromBonusWord(board);
}
void ForwardingLevelParts::InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board) {
  inner->InformAddStarFromBonusTimeLineFullCompleted(board);
}
void ForwardingLevelParts::Shuffle(DataOrientedLetterSolverScript& board) { inner->Shuffle(board); }
void ForwardingLevelParts::RevealWord(DataOrientedLetterSolverScript& board) { inner->RevealWord(board); }
void ForwardingLevelParts::RevealLetter(DataOrientedLetterSolverScript& board) { inner->RevealLetter(board); }

}  // namespace Lettora::Scripts::Runtime::Proto
