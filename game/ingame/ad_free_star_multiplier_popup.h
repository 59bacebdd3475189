#pragma once
/// The ad-free star multiplier offer's close signal, read by the end-of-level menu.

namespace Lettora::Scripts::Runtime::InGame {

/// The offer closed and no other popup waits; `purchased` when one of its products was bought.
struct AdFreeStarMultiplierPopupCloseReason {
  bool purchased = false;
  bool operator==(const AdFreeStarMultiplierPopupCloseReason&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::InGame
