#pragma once
/// The present box in the game: its flow controller in place of the end of
/// level's stand-in, its popup (ShopPresentBox) in the popup queue, and the
/// popup's card filled from each box shown, whose buy button asks the shop for
/// the pack (under its flash-sale id while flash sales run), at most once a
/// second. The popup stays open until the purchase's answer closes it.

#include <memory>

#include "app/root/present_box_card.h"
#include "app/scene_description/present_box_popup.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "meta/economy/offers/present_box.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/popups/popup_with_back_button.h"
#include "app/root/offer_popup_requests.h"
#include "meta/popups/streams/popup_streams.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

class PresentBoxPopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTime;
    std::shared_ptr<IShopController> shop;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<IShopFlashSalesController> flashSales;
    std::shared_ptr<IShopTwoForOneController> twoForOne;
    std::shared_ptr<Common::IObservable<WantToShowPresentBoxPopup>> shows;
    engine::di::Id<"Popup/ShopPresentBox", PresentBoxPopupExposer> exposer;
  };
  explicit PresentBoxPopupController(Dependencies deps);

  void SetProduct(PresentBoxOfferType offerType, const ShopProduct& product);
  void HandleButton(const ShopProduct& box);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IShopController> shop;
  std::shared_ptr<IShopRemoteConfigurationService> catalogue;
  std::shared_ptr<IShopFlashSalesController> flashSales;
  std::shared_ptr<Common::IObservable<WantToShowPresentBoxPopup>> shows;
  std::shared_ptr<PresentBoxPopupExposer> exposer;
  PresentBoxCard card;
  ShopProductPtr boxShow;
};

/// The box's show and hide requests as the router takes them.
using PresentBoxPopupRequests = OfferPopupRequests<ShopPresentBoxAbstractController, WantToShowPresentBoxPopup,
                                                   WantToHidePresentBoxPopup, Popups::PopupType::ShopPresentBox>;

/// After the shop's promotions: the box over the end of level's stand-in, its popup and its view.
class PresentBoxOfferInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
