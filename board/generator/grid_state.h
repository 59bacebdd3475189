#pragma once
/// The state of one rollout of the grid generator: the grid, which words are
/// left, what was placed, and the rules of legal placements and of applying
/// one (the reverse of a word vanishing while the letters above fall).
///
/// Coordinates: cell index = row × GridXSize + column; row 0 is the ground
/// row, and every column is filled from row 0 upward without gaps.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/generator/grid_types.h"

namespace Lettora::Scripts::Runtime::Proto {

/// Scratch of GridState::CountAvailableActions, kept by the caller so that
/// rollouts reuse its buffers. Words of one length have the same placements,
/// so the counts go by word length, for each stage of the listing: inserts and
/// pushes, falls from the top, vertical pushes; then the coins.
struct AvailableActionCounts {
  std::vector<int32_t> InsertOrPushByLength;
  std::vector<int32_t> FallByLength;  // filled only when no insert or push is legal
  std::vector<int32_t> VerticalPushByLength;
  int32_t InsertOrPush = 0;
  int32_t Fall = 0;
  int32_t VerticalPush = 0;
  int32_t Coins = 0;
  bool CoinsOnLetters = false;  // coins go on letter-topped columns, else on any column with room
  int32_t Total() const { return InsertOrPush + Fall + VerticalPush + Coins; }

  // What the count saw, so that finding a placement need not work it out
  // again; the words left and open columns also tell another state's counts apart.
  std::vector<int32_t> CountedLengths;  // per word position
  std::vector<int32_t> WordsOfLength;   // per counted length; all 0 between counts
  int32_t WordsLeft = -1;
  int32_t Stop = 0;

  // Filled by the lane-wise count (grids up to kLaneColumns wide and
  // kLaneRows high), read by AvailableActionAt instead of working the
  // columns out again: per length and open column, the vertical inserts and
  // horizontal pushes together, and the horizontal pushes alone (lengths up
  // to LaneRowsPushLongest). Left alone by the plain count.
  static constexpr int32_t kLaneColumns = 64;
  static constexpr int32_t kLaneRows = 8192;
  bool HasLaneRows = false;
  int32_t LaneRowsStride = 0;
  int32_t LaneRowsPushLongest = 0;
  std::vector<int16_t> InsertOrPushRows;  // [length * LaneRowsStride + column]
  std::vector<int16_t> PushRows;          // [length * LaneRowsStride + column]
  // Every column's height, then room-free values up to the last lane read.
  std::array<int32_t, 2 * kLaneColumns + 8> LaneRawHeights{};
  std::array<int16_t, 2 * kLaneColumns + 8> LaneExtended{};  // -1 for full or past the grid
};

/// A plain record, as the job needs it: every field is public. The word lists
/// are views of the caller's buffers and must outlive the state.
struct GridState {
  /// An empty state. Throws std::invalid_argument for a grid smaller than
  /// 1 × 1, an empty word or a word list that does not fit its buffer.
  GridState(std::span<const char16_t> words, std::span<const int32_t> wordsLength,
            std::span<const int32_t> wordsStartIndex, int32_t gridXSize, int32_t gridYSize, bool reversed,
            int32_t coinsToPlace);

  /// A new state of the same inputs with every field copied; its lists keep
  /// room for every word so that later copies into it never allocate.
  GridState Copy() const;
  /// Copies cells, line lengths, heights, lists, map, Reversed (with the action
  /// tables that follow from it) and CoinsPlaced into `copy`, reusing its
  /// buffers. Throws std::invalid_argument when `copy` has another size.
  void CopyToSimilarGridState(GridState& copy) const;

  /// Clears the list and fills it with every legal placement, in the order the
  /// random draw indexes them.
  void GetAvailableActions(std::vector<GridAction>& availableActions, bool isGamePlayTutorial) const;
  /// The number of legal placements, and the one GetAvailableActions would
  /// list at `index`, without building the list (the search's hot path).
  /// AvailableActionAt reads the counts of the last count on the same state;
  /// it throws std::out_of_range for an index past the count.
  int32_t CountAvailableActions(AvailableActionCounts& counts, bool isGamePlayTutorial) const;
  GridAction AvailableActionAt(int32_t index, const AvailableActionCounts& counts, bool isGamePlayTutorial) const;
  /// Applies one placement. Throws std::out_of_range / std::invalid_argument for
  /// a placement that would reach outside the grid or the lists.
  void Next(const GridAction& gridAction);

  int32_t CellIndex(int32_t column, int32_t row) const { return row * GridXSize + column; }
  int32_t WordCount() const { return static_cast<int32_t>(WordsStartIndex.size()); }

  std::vector<CellState> Letters;
  std::vector<int32_t> LinesLength;  // only [0], the occupied ground cells, is kept up to date
  std::vector<int32_t> ColumnsHeight;
  std::vector<int32_t> WordsLeftToPlaceIndex;
  int32_t CoinsPlaced = 0;
  int32_t CoinsToPlace = 0;
  std::vector<IdOrientationAndDirection> WordsPlacedIndex;
  int32_t GridXSize = 0;
  int32_t GridYSize = 0;
  std::vector<GridAction> GridActionHistory;  // word placements only
  /// Letter index → cell index, -1 while the letter is not placed. Dense,
  /// since letter indices are exactly the positions of the word buffer.
  std::vector<int32_t> WordLettersCoordinates;
  bool Reversed = false;
  std::span<const char16_t> Words;
  std::span<const int32_t> WordsLength;
  std::span<const int32_t> WordsStartIndex;

  std::array<Proto::ActionType, 1> VerticalPushActionTypes{};
  std::array<Proto::ActionType, 1> HorizontalPushActionTypes{};
  std::array<Proto::ActionType, 1> FallFromTopActionTypes{};
  std::array<Proto::ActionType, 1> HorizontalInsertActionTypes{};
  std::array<Proto::ActionType, 1> VerticalInsertActionTypes{};

 private:
  void SetActionTypes();
  int32_t StopColumn() const;
  int32_t MinHeightOrFull(int32_t column, int32_t length) const;
  bool FallFits(int32_t column, int32_t length) const;
  bool CoinFitsOnLetter(int32_t column) const;
  void CountByLength(AvailableActionCounts& counts, int32_t stop, int32_t longest, bool isGamePlayTutorial) const;
  bool CountByLengthInLanes(AvailableActionCounts& counts, int32_t stop, int32_t longest,
                            bool isGamePlayTutorial) const;
  int32_t CountFall(int32_t length, int32_t stop) const;
  int32_t CountedLength(int32_t position) const;
  void WriteLetter(int32_t cell, int32_t word, int32_t letterIndex);
  void MoveCell(int32_t from, int32_t to);
  void CheckColumns(const GridAction& a, int32_t length, bool needRoomInEach) const;
};

}  // namespace Lettora::Scripts::Runtime::Proto
