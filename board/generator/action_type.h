#pragma once
/// The kinds of placement the grid generator makes, and the three tests the
/// board reads from a placement's kind.

#include <cstdint>

namespace Lettora::Scripts::Runtime::Proto {

/// Stored as a 32-bit value; "reversed" kinds put a word's letters against the
/// reading direction (right to left, or first letter on top).
enum class ActionType : int32_t {
  VerticalDownwards = 0,         // vertical push, first letter on top
  VerticalUpwards = 1,           // vertical push, first letter at the bottom
  HorizontalPushClassic = 2,     // horizontal push, left to right
  HorizontalPushReversed = 3,    // horizontal push, right to left
  HorizontalInsertClassic = 4,   // horizontal insert, left to right
  HorizontalInsertReversed = 5,  // horizontal insert, right to left
  FallFromTopClassic = 6,        // fall from top, left to right
  FallFromTopReversed = 7,       // fall from top, right to left
  VerticalInsertUpwards = 8,     // vertical insert, first letter at the bottom
  VerticalInsertDownwards = 9,   // vertical insert, first letter on top
  CoinFallFromTop = 10,          // a coin dropped on a column
};

/// The tests of a placement kind; a value outside the list answers false to all.
struct ActionTypeExtensions {
  static constexpr bool IsHorizontal(ActionType t) {
    const auto v = static_cast<int32_t>(t);
    return v >= 2 && v <= 7;
  }
  static constexpr bool IsReversed(ActionType t) {
    switch (t) {
      case ActionType::VerticalDownwards:
      case ActionType::HorizontalPushReversed:
      case ActionType::HorizontalInsertReversed:
      case ActionType::FallFromTopReversed:
      case ActionType::VerticalInsertDownwards:
        return true;
      default:
        return false;
    }
  }
  static constexpr bool IsCoin(ActionType t) { return t == ActionType::CoinFallFromTop; }
};

}  // namespace Lettora::Scripts::Runtime::Proto
