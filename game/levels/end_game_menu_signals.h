#pragma once
/// The end-of-level menu's closing signal, which the menu flow and the quiz read.

#include <memory>

#include "foundations/optional/optional.h"
#include "platform/config/level_configuration.h"
#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::EndGame {

/// The end-of-level menu closes towards NextMenu; NextLevel is the level after
/// the finished one, when the configuration has one.
template <class TLevelConfigData>
struct WantToHideEndGameMenu {
  using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>;
  Level PreviousLevel;
  ::Transitions::MenuType NextMenu = ::Transitions::MenuType::InGameMenu;
  Common::Optional<Level> NextLevel;
  bool operator==(const WantToHideEndGameMenu&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
