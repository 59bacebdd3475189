#pragma once
/// Signals of the sample's menus that the menu intents read and that the
/// features owning them emit.
#include "ui/flow/transitions/menu_models.h"

namespace SampleGame::Scripts::Runtime::Quiz {

/// The quiz menu is wanted, asked from FromMenu.
struct WantToShowQuizMenu {
  ::Transitions::MenuType FromMenu = ::Transitions::MenuType::SplashMenu;
  bool operator==(const WantToShowQuizMenu&) const = default;
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
