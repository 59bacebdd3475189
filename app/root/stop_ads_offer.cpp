/*
 * Runs the StopAds popup from the stream of its own states. On Opening it fetches the offer's
 * product and fills the labels, or closes the popup when there is none; on Opened it starts the
 * loop timeline and listens to the purchase button. The product is kept between these steps, so
 * the Opened step and the click rely on the fetch made on Opening. The installer binds the flow
 * controller, its two contracts, the popup's requests, its controller and its view root.
 */
#include "app/root/stop_ads_offer.h"

#include "meta/economy/currencies/currency_rewardable.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/select.h"
#include "engine/rx/take.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

using Popups::PopupType;
using ::Popups::PopupTransitionState;

StopAdsSpecialOfferPopupController::StopAdsSpecialOfferPopupController(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
      catalogue(std::move(deps.catalogue)),
      localization(std::move(deps.localization)),
      shop(std::move(deps.shop)),
      exposer(std::move(deps.exposer)) {}

void StopAdsSpecialOfferPopupController::InitializeController() {
  myPopupType = PopupType::StopAds;
  // Built with an empty owner, this shared_ptr points at the view without keeping it alive or
  // deleting it, so the view must outlive its use here.
  popupWithBackButtonExposer = std::shared_ptr<Popups::PopupWithBackButtonExposer>(
      std::shared_ptr<void>(), exposer->popupWithBackButtonExposer.Get());
  Base::InitializeController();
  Disposable.Add(OwnStates().Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
    opening.Set({});
    if (state.TransitionState == PopupTransitionState::Opening) {
      stopAdsSpecialOffer = catalogue->GetStopAdsSpecialOfferProduct();
      if (stopAdsSpecialOffer) {
        Init();
      } else {
        engine::core::Log::Error("Impossible to find stop ads special offer product");
        ClosePopup();
      }
    } else if (state.TransitionState == PopupTransitionState::Opened && stopAdsSpecialOffer) {
      if (auto* bump = exposer->bumpLoopTimeline.Get()) bump->Play();
      // One request per opening: a later state drops the wait.
      opening.Set((exposer->purchaseButton->OnClickAsObservable() | engine::rx::Take(1)).Subscribe([this](engine::rx::Unit) {
        // Reading the member at click time is sound because the product is replaced on Opening,
        // and by then that state has already dropped this subscription.
        shop->AddPurchaseIntent(stopAdsSpecialOffer->Id);
      }));
    }
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] { opening.Dispose(); }));
}

// Needs a product: it is dereferenced at once, so the caller tests the fetch first.
void StopAdsSpecialOfferPopupController::Init() {
  const ShopProduct& offer = *stopAdsSpecialOffer;
  int32_t coins = 0;
  // The first currency found gives the coins and ends the search. With a non-currency entry
  // followed by a Currency of 1000, `coins` becomes 1000; with no currency at all it stays 0 and
  // the label shows zero.
  for (const auto& content : offer.Contents) {
    if (const auto* currency = dynamic_cast<const Currencies::Currency*>(content.get())) {
      coins = currency->Amount();
      break;
    }
  }
  const auto set = [](const engine::scene::Ref<engine::scene::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
  };
  set(exposer->titleText, localization->Get("StopAdsSpecialOfferPopup_Title", "*SPECIAL OFFER*"));
  set(exposer->offerDescText, localization->Get("StopAdsSpecialOfferPopup_OfferDesc", "*STOP ADS + {0} COINS*",
                                                {localization->GetNumberStringFormat(coins)}));
  set(exposer->priceText, offer.PriceString);
  set(exposer->takeItOrLeaveItText,
      localization->Get("StopAdsSpecialOfferPopup_TakeItOrLeaveIt", "*Take-it-or-leave-it-offer*"));
  set(exposer->discountText, localization->Get("StopAdsSpecialOfferPopup_Discount", "*{0}% discount*",
                                               {localization->GetNumberStringFormat(offer.Bonus)}));
  // Goes back to time 0 and evaluates there, so a popup opened again starts from the timeline's
  // first pose and not from where the last opening left it.
  if (auto* appear = popupWithBackButtonExposer->TapToContinueAppearTimeline.Get()) {
    appear->SetTime(0);
    appear->Evaluate();
  }
}

void StopAdsOfferInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<StopAdsPopupDisplayController>(container);
  // Rebind replaces what was bound to the contract before, so this installer has to run after the
  // one it overrides. Both contracts forward to the concrete controller bound above.
  container.Rebind<IStopAdsPopupDisplayController>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<StopAdsPopupDisplayController>(); })
      .AsSingle();
  container.Rebind<Common::IObservable<StopAdsPopupFlowCompleted>>()
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<StopAdsPopupDisplayController>(); })
      .AsSingle();
  container.BindInterfacesTo<StopAdsOfferPopupRequests>().AsSingle();
  Common::BindingExtensions::BindController<StopAdsSpecialOfferPopupController>(container);
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::StopAds, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/StopAds/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
