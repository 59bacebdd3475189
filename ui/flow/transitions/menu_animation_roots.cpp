/*
 * Turns a menu state into at most one trigger on the root of the controller's own menu, with the
 * closing side tested before the opening side.
 */
#include "ui/flow/transitions/menu_animation_roots.h"

namespace Transitions {

void AbstractMenuAnimationRootController::InitializeController() {
  Disposable.Add(menuStates_->Subscribe([this](const MenuState& state) { Act(state); }));
}

void AbstractMenuAnimationRootController::Act(const MenuState& state) {
  const MenuType menu = GetMenuType();
  // When Previous and Current are the same menu, a state that is both Closing and Opening matches
  // here first, and the return keeps Show from being set as well.
  if (state.HasState(TransitionState::Closing) && menu == state.Previous) {
    GetShowHideReceiver().HideSet();
    return;
  }
  if (state.HasState(TransitionState::Opening) && menu == state.Current) {
    GetShowHideReceiver().ShowSet();
  }
}

}  // namespace Transitions
