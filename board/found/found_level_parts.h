#pragma once
/// The checkpoint's places in a level, around any grid building: a level
/// start first reads the level's checkpoint and, when it is this level's,
/// plays the saved grid (no search runs); otherwise the wrapped parts build a
/// new grid. A re-laying of the letters (shuffle, stuck grid, orientation
/// switch) and a bonus star each end with a write; a level reset deletes the
/// file. Plug it under the swipes:
/// `SwipeLevelParts(std::make_shared<FoundLevelParts>(generation, deps), swipeDeps)`.

#include <functional>
#include <memory>

#include "board/checkpoint/level_checkpoint.h"
#include "board/found/found_words.h"
#include "board/state/board_level_parts.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"

namespace Lettora::Scripts::Runtime::Proto {

class FoundLevelParts final : public ForwardingLevelParts {
 public:
  struct Dependencies {
    std::shared_ptr<FoundWords> found;
    std::shared_ptr<LevelCheckpoint> checkpoint;
    /// True while the wrapped parts re-lay the letters; empty: they finish at once.
    std::function<bool()> regenerating;
    /// Writes the level's header (its number, or the daily puzzle's date), as a level's set-up does: a level
    /// resumed from its checkpoint skips that set-up. Empty: the header stays as it was.
    std::function<void(DataOrientedLetterSolverScript&)> setHeaderTexts;
  };

  FoundLevelParts(std::shared_ptr<BoardLevelParts> inner, Dependencies dependencies);

  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override;
  void RegenerateWithoutRestart(DataOrientedLetterSolverScript& board) override;
  void DeleteSaveDataOnDisk(DataOrientedLetterSolverScript& board) override;
  void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) override;
  void InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board) override;

  /// The last level start was played from its checkpoint.
  bool Resumed() const { return resumed; }

 private:
  bool ResumeFromCheckpoint(DataOrientedLetterSolverScript& board);
  engine::tasks::Task<> LabelMarksWhenPlayBegins(DataOrientedLetterSolverScript& board,
                                                 engine::tasks::CancellationToken token);
  engine::tasks::Task<> SaveWhenLaidOut(DataOrientedLetterSolverScript& board, engine::tasks::CancellationToken token);
  void WatchConsumption(DataOrientedLetterSolverScript& board);

  Dependencies deps;
  engine::rx::CompositeDisposable cellSubscriptions;
  bool resumed = false;
};

}  // namespace Lettora::Scripts::Runtime::Proto
