#pragma once
/// The leaderboard menu's closing signal, which the menu flow reads.

#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::GameServices::Leaderboard {

/// The leaderboard menu closes towards Destination.
struct WantToQuitLeaderboardMenu {
  ::Transitions::MenuType Destination = ::Transitions::MenuType::SplashMenu;
  bool operator==(const WantToQuitLeaderboardMenu&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::GameServices::Leaderboard
