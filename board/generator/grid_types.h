#pragma once
/// Value records of the grid generator: one cell, one placement, and one placed
/// word as the board receives it.

#include <cstdint>

#include "board/generator/action_type.h"

namespace Lettora::Scripts::Runtime::Proto {

/// One cell of the generator's grid. An empty cell is all zeros; a coin cell
/// counts as occupied and carries -1 as letter and word index.
struct CellState {
  bool HasLetter = false;
  bool HasCoin = false;
  int32_t LetterIndex = 0;  // position in the concatenated word buffer
  int32_t WordIndex = 0;    // word id
  char16_t Letter = 0;
  friend bool operator==(const CellState&, const CellState&) = default;
};

/// One placement. WordId is a position in the state's list of words left to
/// place, not a word id.
struct GridAction {
  int32_t WordId = 0;
  Proto::ActionType ActionType = Proto::ActionType::VerticalDownwards;
  int32_t GroundIndex = 0;  // leftmost column of the placement
  int32_t RowIndex = 0;     // row of a push or insert; 0 otherwise
  friend bool operator==(const GridAction&, const GridAction&) = default;
};

/// One placed word as the board reads it; orderId 0 is the last word placed.
struct IdOrientationAndDirection {
  int32_t id = 0;
  bool isHorizontal = false;
  bool isReversed = false;
  int32_t orderId = 0;
  bool isCoin = false;
  friend bool operator==(const IdOrientationAndDirection&, const IdOrientationAndDirection&) = default;
};

}  // namespace Lettora::Scripts::Runtime::Proto
