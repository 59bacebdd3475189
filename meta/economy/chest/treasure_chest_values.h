#pragma once
/// The chest's arithmetic over its stored content and configured limits, any of
/// which may be any 32-bit value read back from the preferences or the
/// configuration: worked in 64 bits so nothing wraps.

#include <algorithm>
#include <cstdint>

namespace Lettora::Scripts::Runtime::TreasureChest {

enum class TreasureChestFillState : int32_t { Unknown = -1, BelowMinimumLimit = 0, AboveMinimumLimit = 1, Full = 2 };

}  // namespace Lettora::Scripts::Runtime::TreasureChest

namespace Lettora::Scripts::Runtime::TreasureChest::Values {

/// A configured maximum below 0 holds nothing: the chest's content is a balance, never below 0.
inline int32_t Maximum(int32_t maxValue) { return std::max(maxValue, 0); }

inline TreasureChestFillState FillStateOf(int32_t content, int32_t minValue, int32_t maxValue) {
  if (content < minValue) return TreasureChestFillState::BelowMinimumLimit;
  if (content < Maximum(maxValue)) return TreasureChestFillState::AboveMinimumLimit;
  return TreasureChestFillState::Full;
}

/// What a content above the maximum is cut by (0 or less; 0 when it fits).
inline int32_t CutFor(int32_t content, int32_t maxValue) {
  return content > Maximum(maxValue) ? Maximum(maxValue) - content : 0;
}

/// What fits of `coins` in a chest holding `content` up to `maxValue`.
inline int32_t CreditFor(int32_t coins, int32_t content, int32_t maxValue) {
  const int64_t room = static_cast<int64_t>(Maximum(maxValue)) - content;
  return static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(coins, room), 0, INT32_MAX));
}

/// Coins that do not fit above the maximum, never more than were collected.
inline int32_t RejectedCoins(int32_t collected, int32_t before, int32_t maxValue) {
  const int64_t over = static_cast<int64_t>(collected) + before - Maximum(maxValue);
  return static_cast<int32_t>(std::clamp<int64_t>(over, 0, std::max(collected, 0)));
}

}  // namespace Lettora::Scripts::Runtime::TreasureChest::Values
