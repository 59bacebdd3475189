#pragma once
/// When a promotion is due after a level: from a first level index on, at
/// that index and then at every multiple of a frequency, counted from index 0
/// or from the first index.

#include <cstdint>

namespace Lettora::Scripts::Runtime::Shop {

/// A frequency of 0 makes it due only at `first`; a negative one counts as its absolute value.
constexpr bool IsDueAtLevel(int32_t levelIndex, int32_t first, int32_t frequency) {
  if (levelIndex < first) return false;
  if (levelIndex == first) return true;
  const int64_t every = frequency < 0 ? -static_cast<int64_t>(frequency) : frequency;
  return every != 0 && levelIndex % every == 0;
}

/// As IsDueAtLevel, the multiples counted from `first`.
constexpr bool IsDueEveryLevelsFrom(int32_t levelIndex, int32_t first, int32_t frequency) {
  if (levelIndex < first) return false;
  const int64_t every = frequency < 0 ? -static_cast<int64_t>(frequency) : frequency;
  const int64_t past = static_cast<int64_t>(levelIndex) - first;
  return every == 0 ? past == 0 : past % every == 0;
}

}  // namespace Lettora::Scripts::Runtime::Shop
