#pragma once
/// The grid generator: plays a level backwards from an empty grid, 1,000
/// random rollouts that place every word and then the coins, keeps the best
/// complete one, writes some words backwards and hands the grid to the board.
///
/// Runs as one job on a worker thread (Run) that the caller waits for at once;
/// the caller owns every buffer the job reads or writes. With the same inputs
/// and RandomGen the output is the same, bit for bit.

#include <cstdint>
#include <span>
#include <vector>

#include "board/generator/grid_state.h"
#include "board/generator/grid_types.h"

namespace Lettora::Scripts::Runtime::Proto {

struct GenerateJob {
  static constexpr int32_t RolloutCount = 1000;

  // In.
  bool IsGamePlayTutorial = false;  // first-level tutorial grid: restricted placements
  int32_t GridWidth = 0;
  int32_t GridHeight = 0;
  std::span<const char16_t> Words;             // every word's letters, end to end
  std::span<const int32_t> WordsLength;        // per word id
  std::span<const int32_t> WordsStartIndex;    // per word id; its size is the word count N
  std::span<const int32_t> TotalReversedWordsConstraint;         // [N]: words written backwards in all
  std::span<const int32_t> TotalReversedWordsAtStartConstraint;  // [N]: how many of those are available at start
  std::span<const int32_t> PlayableWordsAtStartConstraint;       // [N]: exact words available at start
  int32_t CoinsCount = 0;
  bool EnforcePlayableWordsAtStartConstraint = false;
  bool Reversed = false;  // top-down play
  // In and out.
  uint32_t RandomGen = 0;
  // Out.
  std::span<char16_t> FinalResult;         // letter per cell; 0 empty; '$' coin
  std::span<int32_t> FinalResultWordIds;   // word id per cell; -1 coin; 0 empty
  std::vector<IdOrientationAndDirection>* WordUsedIndices = nullptr;  // replaced: the placed words

  /// The whole search. Refuses, before touching anything, inputs that would
  /// reach outside a buffer: std::invalid_argument (bad sizes, a constraint
  /// array without an entry at N, no WordUsedIndices) or std::out_of_range
  /// (output buffers too long / too short for each other).
  void Execute();
  /// Execute as one job on the shared worker pool, waited for at once; rethrows
  /// what Execute threw.
  void Run();

  /// One rollout on `gs`: draw among the legal placements until there is none.
  /// The placements are counted rather than listed (`actions` is the reused
  /// scratch); the draw picks the placement GetAvailableActions would list at
  /// that index. The coins to place come from the state; `coinsCount` is not read.
  void RandomRollout(GridState& gs, AvailableActionCounts& actions, [[maybe_unused]] int32_t coinsCount);

  /// Words available at start: a word whose letters read left to right in one
  /// row or bottom to top in one column (a one-letter word always does).
  /// Returns 0 and stores nothing unless all N words were placed. When storing,
  /// appends each word id to one of the two lists.
  static int32_t ComputeAvailableWordsAtStart(const GridState& copy, bool storeAvailableWordsIndexes,
                                              std::vector<int32_t>* availableWordsIndexes,
                                              std::vector<int32_t>* unavailableWordsIndexes);

  static constexpr bool IsVertical(ActionType t) {
    return t == ActionType::VerticalDownwards || t == ActionType::VerticalUpwards ||
           t == ActionType::VerticalInsertUpwards || t == ActionType::VerticalInsertDownwards;
  }

 private:
  void Validate() const;
  void WriteWordsBackwards(GridState& best);
  void WriteOutput(const GridState& best);
};

}  // namespace Lettora::Scripts::Runtime::Proto
