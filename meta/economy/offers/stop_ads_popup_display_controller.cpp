/*
 * Gates the ad-removal offer and drives it by turning three streams (popup state, reward
 * animation, purchase intent) into show, hide and completed signals. InitializeController records
 * the store's result and the product, which CanOpenPopupAtEndGame and Open read later. Open
 * gathers its subscriptions in flow, so EndFlow or a second Open drops them together. Popup state
 * is only read here; requests to change it leave through shows and hides.
 */
#include "meta/economy/offers/stop_ads_popup_display_controller.h"

#include <utility>

#include "engine/rx/pairwise.h"
#include "engine/rx/start_with.h"
#include "meta/economy/offers/level_frequency.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

using Popups::PopupType;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using PopupState = ::Popups::PopupState<PopupType>;
using Animations::AnimationRewardsStatus;
using Animations::Entities::AnimationType;

namespace {

bool IsStopAdsAnimation(const AnimationRewardsStatus& status) {
  return status.Type == AnimationType::StopAds || status.Type == AnimationType::StopAdsSpecial;
}

}  // namespace

void StopAdsPopupDisplayController::InitializeController() {
  Disposable.Add(deps.storeReady->Subscribe([this](const ::Shop::IAPInitializedInfo& ready) {
    iapInit = ready.Success;
    // A later failed signal leaves the old product in place; iapInit alone then keeps the offer
    // closed.
    if (ready.Success) shopProductStopAds = deps.catalogue->GetStopAdsSpecialOfferProduct();
  }));
  // The flow's callbacks capture this, so they must end with the controller.
  Disposable.Add(engine::rx::Disposable::Create([this] { flow.Dispose(); }));
}

bool StopAdsPopupDisplayController::CanOpenPopupAtEndGame(int32_t levelIndex) {
  if (!iapInit || !shopProductStopAds) return false;
  if (deps.stopAds->StopAds().Value().IsPurchased) return false;
  const auto& config = *deps.config;
  if (!config.GetBoolValue("stop_ads_popup_enabled")) return false;
  if (shopProductStopAds->PriceString.empty()) return false;
  return IsDueAtLevel(levelIndex, config.GetIntValue("stop_ads_popup_first_display_at_level"),
                      config.GetIntValue("stop_ads_popup_level_display_frequency"));
}

void StopAdsPopupDisplayController::EndFlow() {
  // Cleared before the signal, so an observer that calls Open from completed does not lose its new
  // subscriptions.
  flow.Clear();
  completed.OnNext({});
}

void StopAdsPopupDisplayController::Open() {
  flow.Clear();
  const std::string productId = shopProductStopAds ? shopProductStopAds->Id : std::string();
  if (productId.empty()) return;
  shows.OnNext({});
  auto popups = deps.popups.Get();
  // Reads the intent when a result popup arrives, not when Open runs, so the latest product asked
  // is compared.
  const auto asked = [this, productId] { return deps.shop->ProductIdPurchaseIntent().Value() == productId; };
  flow.Add(popups->CurrentPopupState().AsObservable().Subscribe([this, asked](const PopupState& state) {
    const bool shopOpen = deps.menus && deps.menus->CurrentMenuState().Value().IsOpen(::Transitions::MenuType::ShopMenu);
    if (state.CustomInfo == PopupType::PurchaseProductFail && state.TransitionState == PopupTransitionState::Closing) {
      // The flow stays subscribed either way, so a second attempt is followed too.
      if (!shopOpen && asked()) shows.OnNext({});
    } else if (state.CustomInfo == PopupType::PurchaseProductSuccess &&
               state.TransitionState == PopupTransitionState::Closed) {
      if (asked()) EndFlow();
    } else if (state.CustomInfo == PopupType::StopAds && state.TransitionState == PopupTransitionState::Closed &&
               state.ClosingReason != PopupClosingReason::Accept) {
      // Accept is the reason this flow's own hide requests carry. Such a close leaves the purchase
      // or animation pending, so the flow must outlive it.
      EndFlow();
    }
  }));
  if (deps.animations) {
    // Pairwise needs two values to emit; the default status in front lets the first real one count
    // as a change.
    flow.Add((deps.animations->Status().AsObservable() | engine::rx::StartWith(AnimationRewardsStatus{}) |
              engine::rx::Pairwise())
                 .Subscribe([this](const engine::rx::Pair<AnimationRewardsStatus>& change) {
                   const AnimationRewardsStatus& before = change.Previous;
                   const AnimationRewardsStatus& now = change.Current;
                   if (now.OnGoing && IsStopAdsAnimation(now)) {
                     hides.OnNext({PopupClosingReason::Accept});
                   } else if (before.OnGoing && IsStopAdsAnimation(before) && now.Type == before.Type && !now.OnGoing) {
                     EndFlow();
                   }
                 }));
  }
  flow.Add(deps.shop->ProductIdPurchaseIntent().AsObservable().Subscribe([this, productId, popups](const std::string& id) {
    const auto& state = popups->CurrentPopupState().Value();
    if (id == productId && state.CustomInfo == PopupType::StopAds && state.TransitionState == PopupTransitionState::Opened) {
      hides.OnNext({PopupClosingReason::Accept});
    }
  }));
}

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
