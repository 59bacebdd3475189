#pragma once
/// Where the board's other units plug in. The board calls one object, its
/// level parts, at each step of a level; the units are stacked one over
/// another (their order: board/parts/board_parts.h), each a
/// `ForwardingLevelParts` that overrides only the steps it adds and leaves
/// every other step to the part under it. At the bottom, `BoardLevelParts`
/// does nothing except let play begin with every word playable.

#include <memory>

#include "board/state/board_level_types.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The steps of a level. Every step does nothing here except
/// ContinueGridGeneration, which lets play begin with every word playable.
class BoardLevelParts {
 public:
  virtual ~BoardLevelParts() = default;
  /// Swipes, gravity, sliding, coins and the stuck test, before the end test of each frame.
  virtual void OnFrame(DataOrientedLetterSolverScript& board);
  /// After the enter timeline: the generator job, the layout, the checkpoint; ends with `LetPlayBegin`.
  virtual void ContinueGridGeneration(DataOrientedLetterSolverScript& board);
  /// The letters re-laid without any reset (a shuffle, the orientation switch).
  virtual void RegenerateWithoutRestart(DataOrientedLetterSolverScript& board);
  virtual void DeleteSaveDataOnDisk(DataOrientedLetterSolverScript& board);
  virtual void ActivateBottomButtons(DataOrientedLetterSolverScript& board, const LoadedLevel& level);
  virtual void ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript& board);
  virtual void ShowBottomItemsTutorial(DataOrientedLetterSolverScript& board);
  virtual void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board);
  virtual void InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board);
  virtual void Shuffle(DataOrientedLetterSolverScript& board);
  virtual void RevealWord(DataOrientedLetterSolverScript& board);
  virtual void RevealLetter(DataOrientedLetterSolverScript& board);
};

/// A unit laid over other parts: every step goes on to the inner part unless
/// the unit overrides it; an override that also wants the inner step calls
/// `Inner()` where it belongs (before, after or not at all).
class ForwardingLevelParts : public BoardLevelParts {
 public:
  void OnFrame(DataOrientedLetterSolverScript& board) override;
  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override;
  void RegenerateWithoutRestart(DataOrientedLetterSolverScript& board) override;
  void DeleteSaveDataOnDisk(DataOrientedLetterSolverScript& board) override;
  void ActivateBottomButtons(DataOrientedLetterSolverScript& board, const LoadedLevel& level) override;
  void ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript& board) override;
  void ShowBottomItemsTutorial(DataOrientedLetterSolverScript& board) override;
  void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) override;
  void InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board) override;
  void Shuffle(DataOrientedLetterSolverScript& board) override;
  void RevealWord(DataOrientedLetterSolverScript& board) override;
  void RevealLetter(DataOrientedLetterSolverScript& board) override;

 protected:
  /// `inner` null: the do-nothing parts.
  explicit ForwardingLevelParts(std::shared_ptr<BoardLevelParts> inner);
  BoardLevelParts& Inner() const { return *inner; }

 private:
  std::shared_ptr<BoardLevelParts> inner;
};

}  // namespace Lettora::Scripts::Runtime::Proto
