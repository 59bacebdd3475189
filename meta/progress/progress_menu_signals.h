#pragma once
/// The collection and profile menus' closing signals, which the menu flow reads.

#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::Collection {

/// The collection menu closes.
struct WantToBackFromCollectionMenu {
  bool operator==(const WantToBackFromCollectionMenu&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::Collection

namespace Lettora::Scripts::Runtime::Profile {

/// The profile menu closes towards Destination.
struct WantToQuitProfileMenu {
  ::Transitions::MenuType Destination = ::Transitions::MenuType::SplashMenu;
  bool operator==(const WantToQuitProfileMenu&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::Profile
