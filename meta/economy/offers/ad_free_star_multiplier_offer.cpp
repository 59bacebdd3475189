/*
 * Filters the catalogue down to the lone ad-free star discounts and pairs them by index with the
 * popup's items. Catalogue reports rebuild that list, and sales, failures and clicks are checked
 * against it, so none of them has an effect before the first report. Requests leave as show and
 * hide signals, while the popup queue's state comes back to switch clicking on and off and to
 * decide when a closing is reported. Subscriptions and frame delays all go into Disposable.
 */
#include "meta/economy/offers/ad_free_star_multiplier_offer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/delay_frame.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::Shop {

using Popups::PopupType;
using ::Popups::PopupTransitionState;

namespace {

// Returns null for a bundle, even one that contains a star discount, and for a discount of another
// kind. The pointer refers into the offer's own contents and must not outlive them.
const Rewardables::TimedDiscount* LoneAdFreeStarDiscount(const ShopProduct& offer) {
  if (offer.Contents.size() != 1) return nullptr;
  const auto* discount = dynamic_cast<const Rewardables::TimedDiscount*>(offer.Contents.front().get());
  if (!discount) return nullptr;
  const auto type = static_cast<int32_t>(discount->Type);
  const bool adFree = type == static_cast<int32_t>(Animations::TimedDiscountType::AdFreeDoubleStars) ||
                      type == static_cast<int32_t>(Animations::TimedDiscountType::AdFreeTripleStars);
  return adFree ? discount : nullptr;
}

}  // namespace

std::vector<ShopProductPtr> GetStarMultiplierShopProducts(const ShopRemoteConfiguration& catalogue) {
  std::vector<ShopProductPtr> products;
  for (const auto& offer : catalogue.Products) {
    if (offer->PriceInitialisedFromIAP && LoneAdFreeStarDiscount(*offer)) products.push_back(offer);
  }
  // The filter above admits only offers with such a discount, so neither pointer is null here.
  // Double 60, triple 30, double 30 becomes double 30, double 60, triple 30; equal offers keep
  // their catalogue order.
  std::stable_sort(products.begin(), products.end(), [](const ShopProductPtr& a, const ShopProductPtr& b) {
    const auto* x = LoneAdFreeStarDiscount(*a);
    const auto* y = LoneAdFreeStarDiscount(*b);
    if (x->Type != y->Type) return static_cast<int32_t>(x->Type) < static_cast<int32_t>(y->Type);
    return x->Duration < y->Duration;
  });
  return products;
}

void AdFreeStarMultiplierOfferController::InitializeController() {
  Disposable.Add(deps.catalogueCompleted->Subscribe([this](const ShopRemoteConfigCompletedInfo&) {
    catalogueReady = true;
    Init();
  }));
  Disposable.Add(deps.store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& sale) {
    if (sale.restored || !Lists(sale.product.id)) return;
    purchased = true;
    hides.OnNext({});
  }));
  Disposable.Add(deps.failures->Subscribe([this](const engine::sdk::PurchaseFailure& failure) {
    if (failure.productId.empty() || !Lists(failure.productId)) return;
    // The reopening queues behind the closing popup, which then finds it waiting and reports nothing.
    Disposable.Add((engine::rx::Return(engine::rx::Unit{}) | engine::rx::DelayFrame(1, *deps.scheduler)).Subscribe([this](engine::rx::Unit) {
      // The hide is scheduled from inside this callback, so it cannot overtake the show.
      shows.OnNext({});
      Disposable.Add((engine::rx::Return(engine::rx::Unit{}) | engine::rx::DelayFrame(1, *deps.scheduler))
                         .Subscribe([this](engine::rx::Unit) { hides.OnNext({}); }));
    }));
  }));
  Disposable.Add(shows.Subscribe([this](const WantToShowAdFreeStarMultiplierPopup&) { WatchPopups(); }));
}

void AdFreeStarMultiplierOfferController::WatchPopups() {
  // A reopening passes through here too; a second subscription would report each closing twice.
  if (watching) return;
  watching = true;
  auto popups = deps.popups.Get();
  Disposable.Add(popups->CurrentPopupState().AsObservable().Subscribe([this, popups](const ::Popups::PopupState<PopupType>& state) {
    if (state.CustomInfo != PopupType::AdFreeStarMultiplierPopup) return;
    switch (state.TransitionState) {
      case PopupTransitionState::Opening:
        interactable = false;
        // Forgets a sale made in an earlier opening, which this one's closing would otherwise
        // report again.
        purchased = false;
        break;
      case PopupTransitionState::Opened:
        interactable = true;
        break;
      case PopupTransitionState::Closing:
        interactable = false;
        break;
      case PopupTransitionState::Closed:
        if (!popups->NextPopup().HasValue()) closed.OnNext({purchased});
        break;
    }
  }));
}

void AdFreeStarMultiplierOfferController::SetItems(std::vector<AdFreeStarMultiplierItem> views) {
  items = std::move(views);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* button = items[i].button.Get();
    if (!button) continue;
    Disposable.Add(button->OnClick().Subscribe([this, i](engine::rx::Unit) {
      if (!interactable || i >= shopProducts.size()) return;
      // Cleared before the request goes out, and shared by all items, so a second click on any of
      // them is ignored until the next Opened.
      interactable = false;
      deps.shop->AddPurchaseIntent(shopProducts[i]->Id);
    }));
  }
  // Covers a view that arrives after the catalogue report; in the other order the report itself
  // fills the prices.
  if (catalogueReady) Init();
}

void AdFreeStarMultiplierOfferController::Init() {
  shopProducts = GetStarMultiplierShopProducts(deps.catalogue->ShopRemoteConfig());
  if (!items.empty() && shopProducts.size() != items.size()) {
    engine::core::Log::Error("[AdFreeStarMultiplierPopupController] ShopProducts count mismatch");
  }
  for (size_t i = 0; i < items.size() && i < shopProducts.size(); ++i) {
    if (auto* text = items[i].priceText.Get()) text->SetText(shopProducts[i]->PriceString);
  }
}

bool AdFreeStarMultiplierOfferController::Lists(const std::string& productId) const {
  return std::any_of(shopProducts.begin(), shopProducts.end(), [&](const ShopProductPtr& p) { return p->Id == productId; });
}

}  // namespace Lettora::Scripts::Runtime::Shop
