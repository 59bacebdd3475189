#pragma once
/// The state of one letter cell of the board, and the placement of one level
/// word in the grid as the generator leaves it.

#include <cstdint>
#include <string>

#include "board/generator/grid_types.h"

namespace Lettora::Scripts::Runtime::Proto {

enum class LetterState : int32_t {
  Normal = 0,
  Uncovered = 1,  ///< a hidden letter of the found-words display
  Selected = 2,
  StartFalling = 3,
  StartSliding = 4,
  Sliding = 5,
  Falling = 6,
  Deactivated = 7,
  Revealed = 8,
};

/// StartFalling, StartSliding, Sliding and Falling: the letter is on its way.
constexpr bool IsMoving(LetterState state) {
  return state == LetterState::StartFalling || state == LetterState::StartSliding || state == LetterState::Sliding ||
         state == LetterState::Falling;
}

std::string ToString(LetterState state);

// IdOrientationAndDirection: the generator's placement record (board/generator/grid_types.h).

}  // namespace Lettora::Scripts::Runtime::Proto
