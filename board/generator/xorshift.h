#pragma once
/// The generator's 32-bit xorshift random state and its draw rule. The board
/// seeds it and saves seeds, so the exact sequence is part of the game.

#include <cstdint>

namespace Lettora::Scripts::Runtime::Proto {

/// One step of the state (shifts 13, 17, 5). A state of 0 stays 0.
constexpr uint32_t XorShiftStep(uint32_t s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

/// A draw in [min, max): the high 32 bits of state × (max - min) in 64-bit
/// unsigned arithmetic, plus min; the state then advances one step. The
/// arithmetic is unsigned so that any int range wraps as the game expects.
constexpr int32_t XorShiftDraw(uint32_t& state, int32_t min, int32_t max) {
  const uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
  const uint32_t high = static_cast<uint32_t>((static_cast<uint64_t>(state) * range) >> 32);
  state = XorShiftStep(state);
  return static_cast<int32_t>(high + static_cast<uint32_t>(min));
}

}  // namespace Lettora::Scripts::Runtime::Proto
