/*
 * Signals when the player leaves the shop menu without a purchase since the shop finished opening.
 * Menu states and purchases share one flag: the shop reaching Done clears it, a purchase sets it,
 * and the closing transition out of the shop reads it.
 */
#include "ui/flow/popups/post_shop_popup_visibility_controller.h"

#include <utility>

namespace Popups {

using Transitions::MenuState;
using Transitions::MenuType;
using Transitions::TransitionState;

PostShopPopupVisibilityController::PostShopPopupVisibilityController(
    std::shared_ptr<Transitions::ICurrentMenuStateStream> menuStates,
    std::shared_ptr<Common::IObservable<Shop::PurchasedProduct>> productPurchased)
    : menuStates_(std::move(menuStates)), productPurchased(std::move(productPurchased)) {}

engine::rx::Disposable PostShopPopupVisibilityController::SubscribeObserver(
    engine::rx::ObserverPtr<engine::rx::Unit> observer) {
  return wantToShowPostShopPopupSubject.SubscribeObserver(std::move(observer));
}

void PostShopPopupVisibilityController::InitializeController() {
  Disposable.Add(menuStates_->Subscribe([this](const MenuState& state) {
    if (state.Current == MenuType::ShopMenu && state.TransitionState == TransitionState::Done) didPurchase = false;
  }));
  Disposable.Add(menuStates_->Subscribe([this](const MenuState& state) {
    // HasState also matches a state that combines flags, such as Closing with Opening, which an
    // equality test would miss.
    if (state.HasState(TransitionState::Closing) && state.Previous == MenuType::ShopMenu && !didPurchase) {
      wantToShowPostShopPopupSubject.OnNext(engine::rx::Unit{});
    }
  }));
  Disposable.Add(productPurchased->Subscribe([this](const Shop::PurchasedProduct&) { didPurchase = true; }));
}

}  // namespace Popups
