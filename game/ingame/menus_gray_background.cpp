/*
 * Reduces the menu state and the popup state to one bool and fades a canvas group when that bool
 * changes. A change in either state leads to Recompute, which reads the current value of both and
 * stores the result of ShouldShow in a reactive property. The property passes on only a value that
 * differs from the last, so repeated equal results start no fade.
 */
#include "game/ingame/menus_gray_background.h"

#include <algorithm>

#include "engine/scene/canvas.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::InGame {

bool MenusGrayBackgroundController::ShouldShow(const ::Transitions::MenuState& menus,
                                               const ::Popups::PopupState<Popups::PopupType>& popup) {
  using ::Popups::PopupTransitionState;
  // The popup is tested first and overrides the menus: with the shop open, Opening and Opened give
  // false, Closing and Closed go on to the list.
  if (popup.TransitionState != PopupTransitionState::Closed && popup.TransitionState != PopupTransitionState::Closing) {
    return false;
  }
  return std::any_of(GrayBackgroundMenu.begin(), GrayBackgroundMenu.end(),
                     [&menus](::Transitions::MenuType menu) { return menus.IsVisible(menu); });
}

void MenusGrayBackgroundController::Recompute() {
  grayBackgroundShouldBeActivated.SetValue(
      ShouldShow(currentMenuState->CurrentMenuState().Value(), popups->CurrentPopupState().Value()));
}

void MenusGrayBackgroundController::InitializeController() {
  // The fade starts even from alpha 0 at start-up, so the first value fades too.
  Disposable.Add(grayBackgroundShouldBeActivated.Subscribe([this](bool show) {
    // Linked to the canvas group: a scene reloaded mid-fade (a language change) takes the fade with it.
    engine::tween::Fade(*tweens, *canvasGroup, show ? 1.0f : 0.0f, FadeSeconds)
        .SetLink(std::weak_ptr<const void>(canvasGroup->SharedObject()))
        .Play();
  }));
  // The event's own value is ignored because Recompute reads both states afresh.
  Disposable.Add(currentMenuState->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState&) { Recompute(); }));
  Disposable.Add(popups->CurrentPopupState().Subscribe(
      [this](const ::Popups::PopupState<Popups::PopupType>&) { Recompute(); }));
}

void MenusGrayBackgroundInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<MenusGrayBackgroundController>(container);
}

}  // namespace Lettora::Scripts::Runtime::InGame
