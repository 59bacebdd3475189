/*
 * Decides whether a present box is due after a level, picks the offer for it and follows the box
 * until its flow is over. A caller asks GetPresentBoxToShowIntention and passes the result to
 * OpenPresentBox, which remembers it as `lastOpened` and watches the popup queue. Store answers
 * arrive separately: when they concern the remembered offer, a close request with the matching
 * reason is published. Completion is published from EndFlow, once the popups show that the box is
 * done.
 */
#include "meta/economy/offers/present_box.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/skip.h"
#include "meta/economy/offers/level_frequency.h"

namespace Lettora::Scripts::Runtime::Shop {

using Popups::PopupType;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using PopupState = ::Popups::PopupState<PopupType>;

namespace {

// Starter packs are marked by the catalogue's id list, not by a flag on the product.
bool IsStarter(const ShopRemoteConfiguration& catalogue, const ShopProduct& product) {
  return std::find(catalogue.StarterPacks.begin(), catalogue.StarterPacks.end(), product.Id) != catalogue.StarterPacks.end();
}

std::vector<ShopProductPtr> PacksOf(const ShopRemoteConfiguration& catalogue, bool twoForOne) {
  std::vector<ShopProductPtr> packs;
  for (const auto& product : catalogue.Products) {
    // Starter packs are left out even when they are flagged as packs, so they can only come up
    // through the starter branch.
    if (product && product->IsPack && product->IsTwoForOne == twoForOne && !IsStarter(catalogue, *product)) {
      packs.push_back(product);
    }
  }
  return packs;
}

// Stable: equal prices keep the catalogue's order.
void SortByPrice(std::vector<ShopProductPtr>& packs, bool flashSalesActive) {
  std::stable_sort(packs.begin(), packs.end(), [flashSalesActive](const ShopProductPtr& a, const ShopProductPtr& b) {
    return EffectivePrice(*a, flashSalesActive) < EffectivePrice(*b, flashSalesActive);
  });
}

}  // namespace

// Has to use the same condition as PurchaseIdOf, or the box would rank an offer by one price and
// buy it under the id of another.
double EffectivePrice(const ShopProduct& product, bool flashSalesActive) {
  return flashSalesActive && !product.DiscountId.empty() ? product.DiscountPrice : product.Price;
}

std::string PurchaseIdOf(const ShopProduct& product, bool flashSalesActive) {
  return flashSalesActive && !product.DiscountId.empty() ? product.DiscountId : product.Id;
}

ShopPresentBoxAbstractController::ShopPresentBoxAbstractController(Dependencies deps) : deps(std::move(deps)) {
  // Goes through this->deps because the plain name means the constructor's parameter, which has
  // already been moved from.
  if (!this->deps.random) this->deps.random = std::make_shared<engine::core::DefaultRandom>(static_cast<int32_t>(std::random_device{}()));
}

void ShopPresentBoxAbstractController::InitializeController() {
  // Until the store reports success, GetPresentBoxToShowIntention returns nothing; a later report
  // of failure turns it off again.
  Disposable.Add(deps.storeReady->Subscribe([this](const ::Shop::IAPInitializedInfo& ready) { iapInit = ready.Success; }));
  // The store answers before the shop has granted and asked for its popups: the box closes a little later.
  Disposable.Add((deps.store->Purchased() | engine::rx::DelayFrame(3, *deps.scheduler))
                     .Subscribe([this](const engine::sdk::StorePurchase& sale) {
                       // A restored purchase isn't an answer to the open box, so it doesn't close
                       // it.
                       if (!sale.restored) Answered(sale.product.id, PopupClosingReason::Accept);
                     }));
  Disposable.Add((deps.store->PurchaseFailed() | engine::rx::DelayFrame(3, *deps.scheduler))
                     .Subscribe([this](const engine::sdk::PurchaseFailure& failure) {
                       // A failure that names no product can't be matched to the open offer and is
                       // passed over.
                       if (failure.product) Answered(failure.product->id, PopupClosingReason::AcceptError);
                     }));
  // Ties the popup watch to the controller's own subscriptions, so it ends with them even in the
  // middle of a flow.
  Disposable.Add(engine::rx::Disposable::Create([this] { flow.Dispose(); }));
}

// Matches through Sells, not by comparing ids, because a sale can come under the discount id while
// `lastOpened` holds the normal one.
void ShopPresentBoxAbstractController::Answered(const std::string& productId, PopupClosingReason reason) {
  if (lastOpened.ProductId.empty()) return;
  const ShopProductPtr product = deps.catalogue->ShopRemoteConfig().Find(lastOpened.ProductId);
  if (product && product->Sells(productId)) subjectClose.OnNext({reason, lastOpened.OfferType});
}

bool ShopPresentBoxAbstractController::PresentBoxPopupShouldBeShown(int32_t levelIndex) {
  if (auto popups = deps.popups.Get()) {
    // Any popup that isn't fully closed blocks the box, including one that is still closing. If
    // the queue can't be had, the level rule alone decides.
    if (popups->CurrentPopupState().Value().TransitionState != PopupTransitionState::Closed) return false;
  }
  // With a first index of 5 and a frequency of 3 the box is due at 5, 8 and 11; with a frequency
  // of 0 only at 5.
  return IsDueEveryLevelsFrom(levelIndex, deps.config->GetIntValue("shop_present_box_min_level_index"),
                              deps.config->GetIntValue("shop_present_box_display_frequency"));
}

Common::Optional<WantToShowPresentBoxPopup> ShopPresentBoxAbstractController::GetPresentBoxToShowIntention(int32_t levelIndex) {
  // Both checks come before the choice because choosing isn't free of effects: it can start a
  // two-for-one offer.
  if (!PresentBoxPopupShouldBeShown(levelIndex) || !iapInit) return Common::Optionals::Empty<WantToShowPresentBoxPopup>();
  return GetPresentBoxToShow();
}

Common::Optional<WantToShowPresentBoxPopup> ShopPresentBoxAbstractController::GetPresentBoxToShow() {
  const ShopRemoteConfiguration& catalogue = deps.catalogue->ShopRemoteConfig();
  ShopProductPtr chosen;
  PresentBoxOfferType kind = PresentBoxOfferType::Starter;
  // While the starter pack is shown nothing else is considered: if the catalogue has no starter
  // product, the result is empty. Otherwise flash sales win over two-for-one, and regular packs
  // fill the two-for-one cooldown.
  if (deps.catalogue->ShowStarterPack()) {
    for (const auto& product : catalogue.Products) {
      if (product && IsStarter(catalogue, *product)) {
        chosen = product;
        break;
      }
    }
  } else {
    const bool flashSales = deps.flashSales->ShopFlashSales().Value().IsActive;
    const Shop::ShopTwoForOne twoForOne = deps.twoForOne->ShopTwoForOne().Value();
    std::vector<ShopProductPtr> regular = PacksOf(catalogue, false);
    // Sorted by the price in force, so during flash sales a pack at 10 discounted to 4 comes
    // before one at 5.
    SortByPrice(regular, flashSales);
    const bool randomBox = deps.config->GetBoolValue("shop_present_box_popup_random_box");
    if (flashSales) {
      chosen = GetRandomOrFirstBox(randomBox, regular);
      kind = PresentBoxOfferType::FlashSale;
    } else if (twoForOne.IsInCooldown) {
      chosen = GetRandomOrFirstBox(randomBox, regular);
      kind = PresentBoxOfferType::Regular;
    } else {
      kind = PresentBoxOfferType::TwoForOne;
      std::vector<ShopProductPtr> twoForOnePacks = PacksOf(catalogue, true);
      // False is exact here: this branch is reached only when no flash sales run.
      SortByPrice(twoForOnePacks, false);
      if (twoForOne.IsActive) {
        for (const auto& pack : twoForOnePacks) {
          // A running offer keeps its pack on every later box instead of drawing again. If that
          // pack has left the catalogue, no box is shown.
          if (pack->Id == twoForOne.ProductId) {
            chosen = pack;
            break;
          }
        }
      } else {
        chosen = GetRandomOrFirstBox(deps.config->GetBoolValue("shop_2_for_1_offer_random_box"), twoForOnePacks);
        if (chosen) {
          // Starts the offer as soon as it is chosen, before the box opens, so the next call finds
          // it active and takes the branch above.
          deps.twoForOne->StartOffer(chosen->Id);
        } else {
          engine::core::Log::Error("#ShopPresentBoxAbstractController# Impossible to find two for one shop offer");
        }
      }
    }
  }
  if (!chosen) return Common::Optionals::Empty<WantToShowPresentBoxPopup>();
  return Common::Optionals::Of(WantToShowPresentBoxPopup{chosen->Id, kind});
}

ShopProductPtr ShopPresentBoxAbstractController::GetRandomOrFirstBox(bool random, const std::vector<ShopProductPtr>& products) {
  if (products.empty()) return nullptr;
  // The lists come sorted, so the first one is the cheapest pack.
  if (!random) return products.front();
  return products[static_cast<size_t>(deps.random->Next(static_cast<int32_t>(products.size())))];
}

void ShopPresentBoxAbstractController::EndFlow() {
  // Stops watching before completion goes out, so popup states sent by a subscriber can't complete
  // the same flow twice.
  flow.Clear();
  subjectFlowCompleted.OnNext({lastOpened.ProductId, lastOpened.OfferType});
}

void ShopPresentBoxAbstractController::OpenPresentBox(const WantToShowPresentBoxPopup& intention) {
  // Drops the watch of an earlier box, which would otherwise react to the popups of this one.
  flow.Clear();
  // Stored before the open request goes out, since Answered and EndFlow read the offer from here.
  lastOpened = intention;
  subjectOpen.OnNext(intention);
  auto popups = deps.popups.Get();
  if (!popups) return;
  // Skip(1): the state held now is the popup before this box.
  flow.Add((popups->CurrentPopupState().AsObservable() | engine::rx::Skip(1)).Subscribe([this](const PopupState& state) {
    if (state.CustomInfo == PopupType::PurchaseProductFail && state.TransitionState == PopupTransitionState::Closing) {
      // The same box again; its rules stay as they are.
      subjectOpen.OnNext(lastOpened);
    } else if (state.CustomInfo == PopupType::ShopPresentBox && state.TransitionState == PopupTransitionState::Closed &&
               state.ClosingReason != PopupClosingReason::Accept) {
      // An accepted box doesn't finish here: its flow lasts until the success popup has closed as
      // well.
      EndFlow();
    } else if (state.CustomInfo == PopupType::PurchaseProductSuccess &&
               state.TransitionState == PopupTransitionState::Closed) {
      EndFlow();
    }
  }));
}

}  // namespace Lettora::Scripts::Runtime::Shop
