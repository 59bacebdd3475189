/*
 * Merges both press sources into one subscription, checks each press against the current state of
 * the shop, popups and animations, and publishes the menu to go to through backs, where
 * SubscribeObserver attaches its listeners.
 */
#include "app/root/shop_menu_installer.h"

#include <vector>

#include "engine/di/container.h"
#include "engine/rx/merge.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::Root {

using ::Transitions::MenuType;

// A shop opened from QuizMenu leads back to QuizMenu; a previous menu outside the four cases,
// ShopMenu itself included, gives SplashMenu.
MenuType WantToBackFromShopMenuStream::NextMenu(MenuType previous) {
  switch (previous) {
    case MenuType::InGameMenu:
    case MenuType::ThemeMenu:
    case MenuType::QuizMenu:
    case MenuType::DailyPuzzleMenu:
      return previous;
    default:
      return MenuType::SplashMenu;
  }
}

void WantToBackFromShopMenuStream::InitializeController() {
  std::vector<engine::rx::Observable<engine::rx::Unit>> presses{deps.backKey->AsObservable(),
                                                                deps.backButton->OnClickAsObservable()};
  // The handler captures this, so the subscription is kept in Disposable and not left to run on
  // its own.
  Disposable.Add(engine::rx::Merge(std::move(presses)).Subscribe([this](engine::rx::Unit) {
    const ::Transitions::MenuState& state = deps.menus->CurrentMenuState().Value();
    if (deps.shop->PurchaseOnGoing().Value() || !state.IsOpen(MenuType::ShopMenu)) return;
    if (deps.popups->CurrentPopupState().Value().TransitionState != ::Popups::PopupTransitionState::Closed) return;
    if (deps.animations->Status().Value().OnGoing) return;
    backs.OnNext({NextMenu(state.Previous)});
  }));
}

void ShopMenuInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<WantToBackFromShopMenuStream>(container);
}

}  // namespace Lettora::Scripts::Runtime::Root
