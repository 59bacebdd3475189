#pragma once
/// The ad-removal special offer in the game: its flow controller in place of
/// the end of level's stand-in, its popup (StopAds) in the popup queue, and
/// the popup's view filled from the catalogue's special offer, whose button
/// asks the shop for its purchase once per opening.

#include <memory>

#include "app/scene_description/stop_ads_offer_popup.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "meta/economy/offers/stop_ads_popup_display_controller.h"
#include "meta/popups/popup_with_back_button.h"
#include "app/root/offer_popup_requests.h"
#include "meta/popups/streams/popup_streams.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

class StopAdsSpecialOfferPopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<IShopController> shop;
    engine::di::Id<"Popup/StopAds", StopAdsSpecialOfferPopupExposer> exposer;
  };
  explicit StopAdsSpecialOfferPopupController(Dependencies deps);

  /// Fills the view from the offer shown.
  void Init();

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IShopRemoteConfigurationService> catalogue;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<IShopController> shop;
  std::shared_ptr<StopAdsSpecialOfferPopupExposer> exposer;
  ShopProductPtr stopAdsSpecialOffer;
  engine::rx::SerialDisposable opening;
};

/// The offer's show and hide requests as the router takes them.
using StopAdsOfferPopupRequests = OfferPopupRequests<StopAdsPopupDisplayController, WantToShowStopAdsPopup, WantToHideStopAdsPopup,
                                                     Popups::PopupType::StopAds>;

/// After the game screen's installer: the flow over the stand-in's two contracts, the popup and its view.
class StopAdsOfferInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
