#pragma once
/// What the in-game surroundings tell the menu flow: the options, shop and
/// in-game menus closing, and a tap on the foreground header's shop icon.

#include <memory>

#include "shared/popups/popup_type.h"
#include "platform/config/level_configuration.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::InGame {

/// The options menu closes towards Target.
struct WantToBackFromOptionsMenu {
  ::Transitions::MenuType Target = ::Transitions::MenuType::SplashMenu;
  bool operator==(const WantToBackFromOptionsMenu&) const = default;
};

/// The shop menu closes towards NextMenu.
struct WantToBackFromShopMenu {
  ::Transitions::MenuType NextMenu = ::Transitions::MenuType::SplashMenu;
  bool operator==(const WantToBackFromShopMenu&) const = default;
};

/// The player leaves the level being played.
template <class TLevelConfigData>
struct WantToBackFromInGameMenu {
  std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>> LevelConfiguration;
  bool operator==(const WantToBackFromInGameMenu&) const = default;
};

/// The foreground header's shop icon was tapped; both states as they were at the tap.
struct ForegroundShopIconClickedInfo {
  ::Transitions::MenuState MenuState;
  ::Popups::PopupState<Popups::PopupType> PopupState;
  bool operator==(const ForegroundShopIconClickedInfo&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::InGame
