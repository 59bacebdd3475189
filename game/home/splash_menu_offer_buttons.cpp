/*
 * Turns store, catalogue and offer state into what the two buttons show, and a press into an
 * action that can be awaited. A successful ready signal from the store shows nothing by itself: it
 * records state that the next Refresh reads before switching the button's object on or off. The
 * purchase and popup actions start their flow, wait for a signal and then call Refresh, so the
 * button follows the outcome. The bundle side keeps the box found by its last refresh, and the
 * popup action opens that one.
 */
#include "game/home/splash_menu_offer_buttons.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/basic_sources.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/observable_await.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/discounts/timed_discount_end_time.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

using Shop::PresentBoxOfferType;

namespace {

// The size test comes first because front() needs a non-empty list. Ad removal packed with one
// more reward has two contents and does not match.
bool RemovesAdsOnly(const Shop::ShopProduct& product) {
  return product.Contents.size() == 1 && product.Contents.front() &&
         product.Contents.front()->GetRewardType() == static_cast<int32_t>(::Rewardables::RewardableType::StopAds);
}

std::string OfferTypeName(PresentBoxOfferType type) {
  switch (type) {
    case PresentBoxOfferType::Starter: return "Starter";
    case PresentBoxOfferType::TwoForOne: return "TwoForOne";
    case PresentBoxOfferType::Regular: return "Regular";
    case PresentBoxOfferType::FlashSale: return "FlashSale";
  }
  // Reached by a value outside the four enumerators, which is then named by its number.
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace

// The map is filled once, so entries added to bundleSprites after the first call are not seen.
// Should an icon repeat, emplace keeps the first entry.
const std::map<std::string, engine::scene::SpriteRef>& SplashScreenBundleOfferButtonExposer::BundleIconToSprite() {
  if (!iconToSprite) {
    iconToSprite = std::make_unique<std::map<std::string, engine::scene::SpriteRef>>();
    for (const auto& entry : bundleSprites) iconToSprite->emplace(entry.bundleProductIcon, entry.sprite);
  }
  return *iconToSprite;
}

// --- ad removal ----------------------------------------------------------------

void SplashMenuStopAdsButtonService::InitializeController() {
  Disposable.Add(deps.storeReady->Subscribe([this](const ::Shop::IAPInitializedInfo& ready) {
    if (!ready.Success) return;
    // Cleared before the search, so a repeated ready signal whose catalogue has no match does not
    // keep the earlier product.
    stopAdsProduct = nullptr;
    for (const auto& product : deps.catalogue->ShopRemoteConfig().Products) {
      if (product && RemovesAdsOnly(*product)) {
        stopAdsProduct = product;
        break;
      }
    }
    iapInit = true;
    // Drops the subscriptions of an earlier ready signal; without this, a second signal would make
    // each sale answer twice.
    results.Clear();
    results.Add(deps.store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& sale) { Answered(sale.product.id); }));
    results.Add(deps.store->PurchaseFailed().Subscribe([this](const engine::sdk::PurchaseFailure& failure) {
      if (failure.product) Answered(failure.product->id);
    }));
  }));
  // The store subscriptions capture this but live in their own group, because they are renewed on
  // each successful ready signal; this ties that group's end to the controller's.
  Disposable.Add(engine::rx::Disposable::Create([this] { results.Dispose(); }));
}

void SplashMenuStopAdsButtonService::Answered(const std::string& productId) {
  // Other products are sold through the same store, so their answers must not end a wait for ad
  // removal. The subject keeps no value: an answer that comes while nobody waits does not end a
  // later purchase.
  if (stopAdsProduct && productId == stopAdsProduct->Id) shopResultSubject.OnNext({});
}

bool SplashMenuStopAdsButtonService::IsStopAdsAvailable() const {
  return iapInit && stopAdsProduct && !deps.stopAds->StopAds().Value().IsPurchased;
}

void SplashMenuStopAdsButtonService::Refresh() { deps.exposer->GetGameObject().SetActive(IsStopAdsAvailable()); }

engine::tasks::Task<> SplashMenuStopAdsButtonService::OnClickAsync(engine::tasks::CancellationToken token) {
  return deps.exposer->button->OnClickAsync(token);
}

engine::tasks::Task<> SplashMenuStopAdsButtonService::PurchaseStopAds(engine::tasks::CancellationToken token) {
  if (!stopAdsProduct) co_return;
  // The store answers on a later frame, once the player has chosen in its dialog.
  deps.shop->AddPurchaseIntent(stopAdsProduct->Id);
  // Listening starts after the intent is handed over, which relies on the answer coming on a later
  // frame.
  co_await engine::tasks::FirstValue(shopResultSubject.AsObservable(), token);
  // A sale and a failure both arrive here; the purchased state read by Refresh, not the answer,
  // decides whether the button stays.
  Refresh();
}

// --- bundle offer --------------------------------------------------------------

void SplashMenuBundleOfferButtonService::InitializeController() {
  Disposable.Add(deps.storeReady->Subscribe([this](const ::Shop::IAPInitializedInfo& ready) {
    if (ready.Success) iapInit = true;
  }));
  Disposable.Add(deps.countdownEnds->Subscribe([this](const ::Localization::RemainingTimeEntityEnd& end) {
    // The signal covers countdowns of other texts too, so the end is matched by the identity of
    // this button's text object.
    if (end.Entity.Textfield.get() != deps.exposer->remainingTimeText.Get() || refreshQueued) return;
    // Several countdowns may end in one frame: one refresh, outside the countdown service's pass.
    refreshQueued = true;
    Disposable.Add((engine::rx::Return(engine::rx::Unit{}) | engine::rx::DelayFrame(0, *deps.scheduler)).Subscribe([this](engine::rx::Unit) {
      // Reset before the refresh, so that a countdown ending during it can queue another one.
      refreshQueued = false;
      Refresh();
    }));
  }));
}

Common::Optional<PresentBoxOfferType> SplashMenuBundleOfferButtonService::GetOfferType() const {
  // A box may already be stored while the store is not ready; it is reported as no offer, which
  // makes Refresh hide the button.
  if (!iapInit || !PresentBoxInfo.HasValue()) return Common::Optionals::Empty<PresentBoxOfferType>();
  return Common::Optionals::Of(PresentBoxInfo.Value().OfferType);
}

void SplashMenuBundleOfferButtonService::Hide() {
  deps.exposer->GetGameObject().SetActive(false);
  ManageTimer(Common::Optionals::Empty<engine::core::DateTime>());
}

void SplashMenuBundleOfferButtonService::Refresh() {
  // Stored rather than kept local, because OpenPresentBoxPopup later opens this same box.
  PresentBoxInfo = deps.presentBoxToShow->GetPresentBoxToShow();
  const auto type = GetOfferType();
  if (!type.HasValue()) {
    Hide();
    return;
  }
  // Starter and regular boxes leave this empty, which skips the check below and hides the
  // countdown.
  Common::Optional<engine::core::DateTime> end = Common::Optionals::Empty<engine::core::DateTime>();
  if (type.Value() == PresentBoxOfferType::TwoForOne) {
    end = Common::Optionals::Of(deps.twoForOne->ShopTwoForOne().Value().OfferEndTime);
  } else if (type.Value() == PresentBoxOfferType::FlashSale) {
    end = Common::Optionals::Of(deps.flashSales->ShopFlashSales().Value().EndTime);
  }
  const engine::core::DateTime now = engine::core::DateTime::Now(*deps.clocks);
  // An end equal to now counts as reached: with both at 12:00, now < end is false and the button
  // hides.
  if (end.HasValue() && !(now < end.Value())) {
    engine::core::Log::Exception(std::make_exception_ptr(std::runtime_error(
        "Invalid EndTime: " + TimedDiscounts::FormatEndTime(end.Value()) + " (Now is: " + TimedDiscounts::FormatEndTime(now) +
        " ) for offerType: " + OfferTypeName(type.Value()))));
    Hide();
    return;
  }
  deps.exposer->GetGameObject().SetActive(true);
  // A product missing from the catalogue leaves the picture as it is, while the button and its
  // countdown still show.
  const Shop::ShopProductPtr product = deps.catalogue->ShopRemoteConfig().Find(PresentBoxInfo.Value().ProductId);
  if (auto* image = deps.exposer->bundleImage.Get(); image && product) {
    const auto& sprites = deps.exposer->BundleIconToSprite();
    // An icon the button has no picture for keeps the picture it shows: the menu still opens.
    if (const auto found = sprites.find(product->Icon); found != sprites.end()) {
      image->SetSprite(found->second);
    } else {
      engine::core::Log::Warning("No bundle picture for the icon \"" + product->Icon + "\"");
    }
  }
  ManageTimer(end);
}

void SplashMenuBundleOfferButtonService::ManageTimer(const Common::Optional<engine::core::DateTime>& endTime) {
  auto* root = deps.exposer->remainingTimeRoot.Get();
  if (!endTime.HasValue()) {
    if (root) root->SetActive(false);
    remainingTimeEntity = Common::Optionals::Empty<::Localization::RemainingTimeTextEntity>();
    return;
  }
  if (root) root->SetActive(true);
  // Root and text are each optional in the scene; without the text, no countdown is registered.
  if (auto* text = deps.exposer->remainingTimeText.Get()) {
    remainingTimeEntity = Common::Optionals::Of(deps.remainingTime->ManageText(
        std::dynamic_pointer_cast<engine::scene::Text>(text->SharedObject()), endTime.Value(), "",
        ::Localization::RemainingTimeTextFormat::Dynamic));
  }
}

engine::tasks::Task<> SplashMenuBundleOfferButtonService::OnClickAsync(engine::tasks::CancellationToken token) {
  return deps.exposer->button->OnClickAsync(token);
}

engine::tasks::Task<> SplashMenuBundleOfferButtonService::OpenPresentBoxPopup(engine::tasks::CancellationToken token) {
  if (!PresentBoxInfo.HasValue()) co_return;
  deps.presentBox->OpenPresentBox(PresentBoxInfo.Value());
  co_await engine::tasks::FirstValue(deps.presentBoxCompleted->AsObservable(), token);
  // Asks again for a box to propose, so the button moves on to the next offer or hides when there
  // is none.
  Refresh();
}

void SplashMenuOfferButtonsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<SplashMenuStopAdsButtonService>(container);
  B::BindController<SplashMenuBundleOfferButtonService>(container);
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
