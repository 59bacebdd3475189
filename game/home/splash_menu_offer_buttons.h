#pragma once
/// The home screen's two selling buttons, both hidden until the store is ready:
///
///   ad removal:   shown while ads are not removed; a press buys the catalogue's
///                 product whose one content removes ads, and the action ends
///                 with that product's own answer (sold or failed)
///   bundle offer: the present box to propose now, its picture and, for a
///                 two-for-one or flash-sale box, a countdown to its end (an end
///                 already reached hides it, with one exception logged); a press
///                 opens the box and the action ends with its flow; the end of
///                 the countdown refreshes it
///
/// A catalogue without a lone ad-removal product leaves that button hidden.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text.h"
#include "engine/sdk/in_app_store.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/home/splash_menu_button_services.h"
#include "meta/economy/end_game_offers.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop_promotions.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

class SplashScreenStopAdsButtonExposer final : public engine::scene::Behaviour {
 public:
  std::shared_ptr<Common::Component::Runtime::IButton> button;
};

struct BundleSprite {
  std::string bundleProductIcon;
  engine::scene::SpriteRef sprite;
};

class SplashScreenBundleOfferButtonExposer final : public engine::scene::Behaviour {
 public:
  /// Built on first use; icons are unique in the list.
  const std::map<std::string, engine::scene::SpriteRef>& BundleIconToSprite();

  std::shared_ptr<Common::Component::Runtime::IButton> button;
  engine::scene::Ref<engine::scene::Image> bundleImage;
  engine::scene::Ref<engine::scene::GameObject> remainingTimeRoot;
  engine::scene::Ref<engine::scene::Text> remainingTimeText;
  std::vector<BundleSprite> bundleSprites;

 private:
  std::unique_ptr<std::map<std::string, engine::scene::SpriteRef>> iconToSprite;
};

class SplashMenuStopAdsButtonService final : public Common::AbstractController, public ISplashMenuStopAdsButtonService {
 public:
  struct Dependencies {
    engine::di::Id<"SplashMenu/StopAdsButton", SplashScreenStopAdsButtonExposer> exposer;
    std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady;
    std::shared_ptr<Shop::IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<Shop::IShopController> shop;
    std::shared_ptr<Shop::IStopAdsPurchasedController> stopAds;
    std::shared_ptr<engine::sdk::IInAppStore> store;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuStopAdsButtonService>;
  explicit SplashMenuStopAdsButtonService(Dependencies deps) : deps(std::move(deps)) {}

  void Refresh() override;
  bool IsStopAdsAvailable() const;
  Shop::ShopProductPtr GetStopAdsProduct() const { return stopAdsProduct; }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> PurchaseStopAds(engine::tasks::CancellationToken token) override;

 protected:
  void InitializeController() override;

 private:
  void Answered(const std::string& productId);

  Dependencies deps;
  bool iapInit = false;
  Shop::ShopProductPtr stopAdsProduct;
  engine::rx::Subject<engine::rx::Unit> shopResultSubject;
  engine::rx::CompositeDisposable results;
};

class SplashMenuBundleOfferButtonService final : public Common::AbstractController, public ISplashMenuBundleOfferButtonService {
 public:
  struct Dependencies {
    engine::di::Id<"SplashMenu/BundleOfferButton", SplashScreenBundleOfferButtonExposer> exposer;
    std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady;
    std::shared_ptr<Shop::IPresentBoxToShow> presentBoxToShow;
    std::shared_ptr<Shop::IShopPresentBoxController> presentBox;
    std::shared_ptr<Common::IObservable<Shop::PresentBoxPopupFlowCompleted>> presentBoxCompleted;
    std::shared_ptr<Shop::IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<Shop::IShopTwoForOneController> twoForOne;
    std::shared_ptr<Shop::IShopFlashSalesController> flashSales;
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTime;
    std::shared_ptr<Common::IObservable<::Localization::RemainingTimeEntityEnd>> countdownEnds;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuBundleOfferButtonService>;
  explicit SplashMenuBundleOfferButtonService(Dependencies deps) : deps(std::move(deps)) {}

  void Refresh() override;
  Common::Optional<Shop::PresentBoxOfferType> GetOfferType() const;
  void ManageTimer(const Common::Optional<engine::core::DateTime>& endTime);
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> OpenPresentBoxPopup(engine::tasks::CancellationToken token) override;

  Common::Optional<Shop::WantToShowPresentBoxPopup> PresentBoxInfo;

 protected:
  void InitializeController() override;

 private:
  void Hide();

  Dependencies deps;
  bool iapInit = false;
  bool refreshQueued = false;
  Common::Optional<::Localization::RemainingTimeTextEntity> remainingTimeEntity;
};

/// The two buttons' services; the home screen's installer installs it.
class SplashMenuOfferButtonsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
