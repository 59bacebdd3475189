#pragma once
/// The leaderboard menu's closing signal and its way to the profile, which the menu flow reads.

#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::GameServices::Leaderboard {

/// The leaderboard menu closes towards Destination.
struct WantToQuitLeaderboardMenu {
  ::Transitions::MenuType Destination = ::Transitions::MenuType::SplashMenu;
  bool operator==(const WantToQuitLeaderboardMenu&) const = default;
};

/// The player tapped their own row: the profile menu opens.
struct WantToGoToProfileFromLeaderboardMenu {
  bool operator==(const WantToGoToProfileFromLeaderboardMenu&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::GameServices::Leaderboard
