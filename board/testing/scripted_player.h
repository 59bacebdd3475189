#pragma once
/// Tests only: a player that reads the visible cells, finds the level's words
/// on the grid and swipes them through the engine's pointer, one frame per
/// step: down on the first letter, a move to the last, up.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Proto::testing {

class ScriptedPlayer {
 public:
  ScriptedPlayer(engine::testing::TestBed& bed, DataOrientedLetterSolverScript& board);

  /// The cells of `word` in a straight line of visible letters, first letter first; empty when it is not there.
  std::vector<LetterExposer*> FindWord(const std::string& word) const;
  /// Swipes from the first to the last cell; false when a cell has no screen point.
  bool SwipeCells(const std::vector<LetterExposer*>& cells);
  /// Finds `word` and swipes it; false when it is not on the grid.
  bool SwipeWord(const std::string& word);
  /// Swipes up to `n` remaining grid words, each once the grid is at rest (waiting up to
  /// kPatienceFrames for one to be found); the number swiped.
  int MakeValidMoves(int n);
  static constexpr int kPatienceFrames = 120;
  /// Swipes words until none is left, giving the grid time to settle and reshuffle; true when all were found.
  bool PlayAllWords(int maxFrames = 3000);
  /// Frames to wait after each release (the consume timelines).
  int settleFrames = 2;
  /// Clicks the bottom prompt's button (the prompt blocks the swipes while it shows); empty: the player
  /// swipes regardless.
  std::function<void()> closeBottomPrompt;
  /// Taps got it on a tip that holds the board (a tip may come while a level is played, as the rewarded-ad
  /// button's does when its first advert loads); empty: the player swipes regardless.
  std::function<void()> closeTip;

 private:
  engine::core::Vector2 ScreenOf(const LetterExposer& cell) const;

  engine::testing::TestBed& bed;
  DataOrientedLetterSolverScript& board;
};

}  // namespace Lettora::Scripts::Runtime::Proto::testing
