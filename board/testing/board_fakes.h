#pragma once
/// Tests only: the menu state and popup queue a board test stands in for the
/// game's (the level menu is open and done; no popup is shown or queued).

#include "board/state/board_level_types.h"
#include "engine/rx/reactive_property.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Proto::testing {

class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  Menus();
  ~Menus() override;
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override;
  void TransitionToMenu(::Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state;
};

class PopupQueue final : public ::Popups::IPopupController<GamePopup> {
 public:
  PopupQueue();
  ~PopupQueue() override;
  const engine::rx::IReadOnlyReactiveProperty<BoardPopupState>& CurrentPopupState() const override;
  Common::Optional<::Popups::WantToShowPopup<GamePopup>> NextPopup() const override;
  engine::rx::ReactiveProperty<BoardPopupState> state;
};

}  // namespace Lettora::Scripts::Runtime::Proto::testing
