#pragma once
/// The present box: one pack of the catalogue offered on its own, after every
/// few levels or from the home screen, and its flow once opened.
///
///   due after level L:  no popup under way, L >= "shop_present_box_min_level_index"
///                       and (L - min) a multiple of "shop_present_box_display_frequency"
///                       (0: only at min; negative: its absolute value); store ready
///   which box:          starter packs still offered       -> the first starter pack
///                       flash sales                       -> a regular pack, FlashSale
///                       two-for-one cooling down          -> a regular pack, Regular
///                       two-for-one running               -> its pack, TwoForOne
///                       nothing running                   -> a two-for-one pack, whose offer starts
///   OpenPresentBox():   shows the box; until the flow ends:
///     the failure popup closing                           -> the box again
///     the box closed without Accept                       -> flow completed
///     the success popup closed                            -> flow completed
///   a sale of the box's pack (3 frames later)             -> hide with Accept
///   a failure of the box's pack (3 frames later)          -> hide with AcceptError
///
/// Regular packs rank by the price the player pays now (the flash-sale price
/// under a discount id while flash sales run). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/sdk/in_app_store.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/end_game_offers.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/economy/shop_promotions.h"
#include "platform/config/config_values.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Shop {

struct WantToHidePresentBoxPopup {
  ::Popups::PopupClosingReason Reason = ::Popups::PopupClosingReason::Close;
  PresentBoxOfferType OfferType = PresentBoxOfferType::Starter;
  bool operator==(const WantToHidePresentBoxPopup&) const = default;
};

/// The price the player pays for `product` now.
double EffectivePrice(const ShopProduct& product, bool flashSalesActive);
/// The id a purchase of `product` asks for now: its discount id during flash sales, when it has one.
std::string PurchaseIdOf(const ShopProduct& product, bool flashSalesActive);

class ShopPresentBoxAbstractController final : public Common::AbstractController,
                                               public IShopPresentBoxController,
                                               public IPresentBoxToShow,
                                               public Common::IObservable<WantToShowPresentBoxPopup>,
                                               public Common::IObservable<WantToHidePresentBoxPopup>,
                                               public Common::IObservable<PresentBoxPopupFlowCompleted> {
 public:
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  struct Dependencies {
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    // Lazy: the queue reads this controller's requests through the router.
    engine::di::Lazy<PopupController> popups;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<IShopFlashSalesController> flashSales;
    std::shared_ptr<IShopTwoForOneController> twoForOne;
    std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady;
    std::shared_ptr<engine::sdk::IInAppStore> store;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Optional<engine::core::IRandom> random;
  };
  // The end of the level's contracts are bound to it by the composition, over their stand-in.
  using Interfaces = engine::di::Interfaces<IPresentBoxToShow, Common::IObservable<WantToShowPresentBoxPopup>,
                                            Common::IObservable<WantToHidePresentBoxPopup>>;
  explicit ShopPresentBoxAbstractController(Dependencies deps);

  Common::Optional<WantToShowPresentBoxPopup> GetPresentBoxToShowIntention(int32_t levelIndex) override;
  bool PresentBoxPopupShouldBeShown(int32_t levelIndex);
  Common::Optional<WantToShowPresentBoxPopup> GetPresentBoxToShow() override;
  ShopProductPtr GetRandomOrFirstBox(bool random, const std::vector<ShopProductPtr>& products);
  void OpenPresentBox(const WantToShowPresentBoxPopup& intention) override;

  /// The intention of the last opening; no product and Starter before the first.
  const WantToShowPresentBoxPopup& LastOpened() const { return lastOpened; }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowPresentBoxPopup> o) override {
    return subjectOpen.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToHidePresentBoxPopup> o) override {
    return subjectClose.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<PresentBoxPopupFlowCompleted> o) override {
    return subjectFlowCompleted.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void EndFlow();
  /// Hides the box when the store's answer names its pack.
  void Answered(const std::string& productId, ::Popups::PopupClosingReason reason);

  Dependencies deps;
  WantToShowPresentBoxPopup lastOpened;
  bool iapInit = false;
  engine::rx::CompositeDisposable flow;
  engine::rx::Subject<WantToShowPresentBoxPopup> subjectOpen;
  engine::rx::Subject<WantToHidePresentBoxPopup> subjectClose;
  engine::rx::Subject<PresentBoxPopupFlowCompleted> subjectFlowCompleted;
};

}  // namespace Lettora::Scripts::Runtime::Shop
