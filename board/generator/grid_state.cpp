/*
 * Sets up a rollout's state, copies one state over another and applies placements to it. Next
 * carries a placement through: it looks the word up by its position among the words left, checks
 * the room, shifts cells with MoveCell, writes letters with WriteLetter and last moves the word to
 * the words placed. The two cell helpers keep the letter-to-cell map in step with the cells, while
 * Next keeps the column heights and the ground count itself, so a new kind of placement has to
 * update those too.
 */
#include "board/generator/grid_state.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Lettora::Scripts::Runtime::Proto {

static_assert(std::is_trivially_copyable_v<CellState>, "cells are moved as whole bytes");

namespace {

constexpr auto kIntMax = std::numeric_limits<int32_t>::max();

[[noreturn]] void Fail(const std::string& what) { throw std::invalid_argument("GridState: " + what); }
[[noreturn]] void OutOfRange(const std::string& what) { throw std::out_of_range("GridState: " + what); }

}  // namespace

GridState::GridState(std::span<const char16_t> words, std::span<const int32_t> wordsLength,
                     std::span<const int32_t> wordsStartIndex, int32_t gridXSize, int32_t gridYSize, bool reversed,
                     int32_t coinsToPlace)
    : CoinsToPlace(coinsToPlace),
      GridXSize(gridXSize),
      GridYSize(gridYSize),
      Reversed(reversed),
      Words(words),
      WordsLength(wordsLength),
      WordsStartIndex(wordsStartIndex) {
  if (gridXSize < 1 || gridYSize < 1) {
    Fail("the grid needs at least one column and one row, got " + std::to_string(gridXSize) + " x " +
         std::to_string(gridYSize));
  }
  // The product is taken in 64 bits: 65536 x 65536 is 4294967296, which would overflow an int32_t
  // before it could be compared.
  if (static_cast<int64_t>(gridXSize) * gridYSize > kIntMax) Fail("the grid has more cells than an int can index");
  if (words.size() > static_cast<size_t>(kIntMax) || wordsStartIndex.size() > static_cast<size_t>(kIntMax)) {
    Fail("too many letters or words");
  }
  if (wordsLength.size() < wordsStartIndex.size()) {
    Fail("WordsLength has " + std::to_string(wordsLength.size()) + " entries for " +
         std::to_string(wordsStartIndex.size()) + " words");
  }
  const int32_t n = WordCount();
  for (int32_t i = 0; i < n; ++i) {
    const int64_t start = wordsStartIndex[i];
    const int64_t length = wordsLength[i];
    // An empty word has no placement and no smallest column height.
    if (length < 1) Fail("word " + std::to_string(i) + " is empty");
    // A word may end exactly at the end of Words: start 2 and length 2 fit four letters. The sum
    // is 64-bit, so it cannot overflow.
    if (start < 0 || start + length > static_cast<int64_t>(words.size())) {
      Fail("word " + std::to_string(i) + " (start " + std::to_string(start) + ", length " + std::to_string(length) +
           ") lies outside the " + std::to_string(words.size()) + " letters of Words");
    }
  }
  Letters.assign(static_cast<size_t>(gridXSize) * gridYSize, CellState{});
  LinesLength.assign(gridYSize, 0);
  ColumnsHeight.assign(gridXSize, 0);
  // Room for every word is set aside once; these lists hold a word at most once, so pushes during
  // a rollout do not reallocate.
  WordsLeftToPlaceIndex.reserve(n);
  for (int32_t i = 0; i < n; ++i) WordsLeftToPlaceIndex.push_back(i);
  WordsPlacedIndex.reserve(n);
  GridActionHistory.reserve(n);
  WordLettersCoordinates.assign(words.size(), -1);
  SetActionTypes();
}

// Only the vertical kinds depend on Reversed, so this must run again whenever Reversed changes, as
// it does in CopyToSimilarGridState.
void GridState::SetActionTypes() {
  VerticalPushActionTypes = {Reversed ? ActionType::VerticalUpwards : ActionType::VerticalDownwards};
  HorizontalPushActionTypes = {ActionType::HorizontalPushClassic};
  FallFromTopActionTypes = {ActionType::FallFromTopClassic};
  HorizontalInsertActionTypes = {ActionType::HorizontalInsertClassic};
  VerticalInsertActionTypes = {Reversed ? ActionType::VerticalInsertUpwards : ActionType::VerticalInsertDownwards};
}

GridState GridState::Copy() const {
  GridState copy(Words, WordsLength, WordsStartIndex, GridXSize, GridYSize, Reversed, CoinsToPlace);
  CopyToSimilarGridState(copy);
  return copy;
}

void GridState::CopyToSimilarGridState(GridState& copy) const {
  // Only sizes are compared. The word views and CoinsToPlace are not copied: the target keeps its
  // own and must have been built from the same inputs.
  if (copy.GridXSize != GridXSize || copy.GridYSize != GridYSize ||
      copy.WordLettersCoordinates.size() != WordLettersCoordinates.size()) {
    Fail("CopyToSimilarGridState needs a state of the same size");
  }
  // Vector assignment keeps the target's storage when it is large enough,
  // which is what lets rollouts run without allocating.
  copy.Letters = Letters;
  copy.LinesLength = LinesLength;
  copy.ColumnsHeight = ColumnsHeight;
  copy.WordsLeftToPlaceIndex = WordsLeftToPlaceIndex;
  copy.WordsPlacedIndex = WordsPlacedIndex;
  copy.GridActionHistory = GridActionHistory;
  copy.WordLettersCoordinates = WordLettersCoordinates;
  copy.Reversed = Reversed;
  copy.CoinsPlaced = CoinsPlaced;
  copy.SetActionTypes();
}

// Puts one letter into a cell and records where it went. letterIndex is a position in the whole
// Words buffer, not in the word, so equal letters of different words keep separate entries.
void GridState::WriteLetter(int32_t cell, int32_t word, int32_t letterIndex) {
  Letters[cell] = CellState{true, false, letterIndex, word, Words[letterIndex]};
  WordLettersCoordinates[letterIndex] = cell;
}

// The source keeps its old content, so the caller must overwrite or clear it, and must start from
// the far end when the source and target ranges overlap.
void GridState::MoveCell(int32_t from, int32_t to) {
  CellState* const cells = Letters.data();
  const bool hasLetter = cells[from].HasLetter;
  const int32_t letterIndex = cells[from].LetterIndex;
  // One whole 16-byte copy. Copied field by field, the 14 bytes of fields
  // went through a stack copy read back with overlapping 8-byte loads, which
  // stalled on every move.
  std::memcpy(static_cast<void*>(cells + to), cells + from, sizeof(CellState));
  // A coin cell is occupied but has no letter index to re-record.
  if (hasLetter && letterIndex >= 0) WordLettersCoordinates[letterIndex] = to;
}

namespace {

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void PlacementLeavesTheGrid(int32_t column, int32_t length,
                                                                           int32_t columns) {
  OutOfRange("placement at column " + std::to_string(column) + " of length " + std::to_string(length) +
             " leaves the grid's " + std::to_string(columns) + " columns");
}

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void ColumnIsFull(int32_t column) {
  OutOfRange("column " + std::to_string(column) + " is full");
}

}  // namespace

// Bounds of a placement over columns [GroundIndex, GroundIndex + length); with
// needRoomInEach every one of them must have a free cell on top. The messages
// are built out of line so that the checks themselves stay small enough to
// inline into Next.
inline void GridState::CheckColumns(const GridAction& a, int32_t length, bool needRoomInEach) const {
  const int32_t c = a.GroundIndex;
  // Subtracting avoids an overflow for a large column, once c is known not to be negative. With 3
  // columns, column 2 and length 2 give 2 > 1 and are refused.
  if (c < 0 || length > GridXSize - c) PlacementLeavesTheGrid(c, length, GridXSize);
  if (!needRoomInEach) return;
  for (int32_t col = c; col < c + length; ++col) {
    if (ColumnsHeight[col] >= GridYSize) ColumnIsFull(col);
  }
}

// Every placement keeps the columns without holes, so cells above a column's
// height are always empty (CellState{}): moves and clears touch only the
// occupied rows, the same grid as shifting whole columns for a fraction of
// the work. A push that would leave a hole is refused for that reason.
void GridState::Next(const GridAction& a) {
  const int32_t c = a.GroundIndex;
  const int32_t r = a.RowIndex;
  // A coin uses no word, so WordId is not looked at, and the early return keeps the coin out of
  // the history and the word lists.
  if (a.ActionType == ActionType::CoinFallFromTop) {
    CheckColumns(a, 1, true);
    const int32_t h = ColumnsHeight[c];
    Letters[CellIndex(c, h)] = CellState{true, true, -1, -1, u'$'};
    if (h == 0) ++LinesLength[0];
    ++ColumnsHeight[c];
    ++CoinsPlaced;
    return;
  }
  const auto wordsLeft = static_cast<int32_t>(WordsLeftToPlaceIndex.size());
  if (a.WordId < 0 || a.WordId >= wordsLeft) {
    OutOfRange("WordId " + std::to_string(a.WordId) + " with " + std::to_string(wordsLeft) + " words left");
  }
  const int32_t w = WordsLeftToPlaceIndex[a.WordId];
  const int32_t s = WordsStartIndex[w];
  const int32_t length = WordsLength[w];

  // Each case finishes its checks before it moves a cell, so a placement that throws leaves the
  // state as it was.
  switch (a.ActionType) {
    case ActionType::VerticalDownwards:
    case ActionType::VerticalUpwards: {
      CheckColumns(a, 1, false);
      const int32_t h = ColumnsHeight[c];
      if (length > GridYSize - h) OutOfRange("vertical push does not fit column " + std::to_string(c));
      // From the top down: lifting from the bottom would overwrite cells not yet moved when the
      // word is shorter than the column.
      for (int32_t row = h - 1; row >= 0; --row) MoveCell(CellIndex(c, row), CellIndex(c, row + length));
      const bool upwards = a.ActionType == ActionType::VerticalUpwards;
      // Downwards, the first letter ends on top: AB gives A at row 1 and B at row 0. Upwards, A is
      // at row 0.
      for (int32_t k = 0; k < length; ++k) WriteLetter(CellIndex(c, upwards ? k : length - 1 - k), w, s + k);
      if (h == 0) ++LinesLength[0];
      ColumnsHeight[c] += length;
      break;
    }
    case ActionType::VerticalInsertUpwards:
    case ActionType::VerticalInsertDownwards: {
      CheckColumns(a, 1, false);
      const int32_t h = ColumnsHeight[c];
      // Row r equal to the height puts the word on top of the column; a higher row would leave a
      // hole below it.
      if (length > GridYSize - h || r < 0 || r > h) {
        OutOfRange("vertical insert at row " + std::to_string(r) + " does not fit column " + std::to_string(c));
      }
      for (int32_t row = h - 1; row >= r; --row) MoveCell(CellIndex(c, row), CellIndex(c, row + length));
      const bool upwards = a.ActionType == ActionType::VerticalInsertUpwards;
      for (int32_t k = 0; k < length; ++k) WriteLetter(CellIndex(c, upwards ? r + k : r + length - 1 - k), w, s + k);
      if (h == 0 && r == 0) ++LinesLength[0];
      ColumnsHeight[c] += length;
      break;
    }
    case ActionType::HorizontalPushClassic:
    case ActionType::HorizontalPushReversed: {
      CheckColumns(a, length, true);
      if (r < 0 || r >= GridYSize) OutOfRange("horizontal push at row " + std::to_string(r));
      for (int32_t col = c; col < c + length; ++col) {
        if (r > ColumnsHeight[col]) {
          OutOfRange("horizontal push at row " + std::to_string(r) + " would leave a hole in column " +
                     std::to_string(col));
        }
      }
      const bool classic = a.ActionType == ActionType::HorizontalPushClassic;
      // Each column is lifted on its own and has its own height, so the order of the columns does
      // not matter here.
      for (int32_t j = length - 1; j >= 0; --j) {
        const int32_t col = c + j;
        for (int32_t row = ColumnsHeight[col] - 1; row >= r; --row) {
          MoveCell(CellIndex(col, row), CellIndex(col, row + 1));
        }
        WriteLetter(CellIndex(col, r), w, s + (classic ? j : length - 1 - j));
        if (r == 0 && ColumnsHeight[col] == 0) ++LinesLength[0];
        ++ColumnsHeight[col];
      }
      break;
    }
    case ActionType::HorizontalInsertClassic:
    case ActionType::HorizontalInsertReversed: {
      CheckColumns(a, length, false);
      // Whole columns move right by the word's length, rightmost first, so that none is
      // overwritten before it is read. The last length columns have to be empty beforehand, since
      // nothing carries their cells on.
      for (int32_t col = GridXSize - length - 1; col >= c; --col) {
        // Rows above both heights are empty on either side.
        const int32_t rows = std::max(ColumnsHeight[col], ColumnsHeight[col + length]);
        for (int32_t row = 0; row < rows; ++row) MoveCell(CellIndex(col, row), CellIndex(col + length, row));
        ColumnsHeight[col + length] = ColumnsHeight[col];
      }
      const bool classic = a.ActionType == ActionType::HorizontalInsertClassic;
      for (int32_t j = 0; j < length; ++j) {
        const int32_t col = c + j;
        WriteLetter(CellIndex(col, 0), w, s + (classic ? j : length - 1 - j));
        // The old letters already have their copies further right, with the map pointing there, so
        // only the cells are cleared. ColumnsHeight[col] still holds the old height until the next
        // line.
        for (int32_t row = 1; row < ColumnsHeight[col]; ++row) Letters[CellIndex(col, row)] = CellState{};
        ColumnsHeight[col] = 1;
      }
      LinesLength[0] += length;
      break;
    }
    case ActionType::FallFromTopClassic:
    case ActionType::FallFromTopReversed: {
      CheckColumns(a, length, true);
      const bool classic = a.ActionType == ActionType::FallFromTopClassic;
      // Each letter drops onto its own column, so the word need not lie on one row: over heights 2
      // and 1, CD lands with C at row 2 and D at row 1.
      for (int32_t j = 0; j < length; ++j) {
        const int32_t col = c + j;
        const int32_t h = ColumnsHeight[col];
        WriteLetter(CellIndex(col, h), w, s + (classic ? j : length - 1 - j));
        if (h == 0) ++LinesLength[0];
        ++ColumnsHeight[col];
      }
      break;
    }
    default:
      throw std::invalid_argument("GridState: gridAction.ActionType " +
                                  std::to_string(static_cast<int32_t>(a.ActionType)) + " is not a placement kind");
  }

  GridActionHistory.push_back(a);
  // The last word left fills the gap: placing position 0 of {0, 1, 2} leaves {2, 1}. Positions in
  // a listing made before this call therefore no longer hold.
  WordsLeftToPlaceIndex[a.WordId] = WordsLeftToPlaceIndex.back();
  WordsLeftToPlaceIndex.pop_back();
  WordsPlacedIndex.push_back({w, ActionTypeExtensions::IsHorizontal(a.ActionType),
                              ActionTypeExtensions::IsReversed(a.ActionType), 0, false});
  // A word that fell goes to the front while the others keep their order: {0, 2} and a fallen 1
  // become {1, 0, 2}.
  if (a.ActionType == ActionType::FallFromTopClassic || a.ActionType == ActionType::FallFromTopReversed) {
    std::rotate(WordsPlacedIndex.begin(), WordsPlacedIndex.end() - 1, WordsPlacedIndex.end());
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
