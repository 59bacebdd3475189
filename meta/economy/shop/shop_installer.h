#pragma once
/// The shop's installer: the sandbox store behind its confirm sheet, the ad-removal state, the
/// catalogue service (the start-up chain's shop step), the shop controller
/// and the analytics tags of balance changes (which name the product bought).

#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "meta/economy/shop/shop_controller.h"
#include "ui/flow/popups/purchased_product.h"

namespace Lettora::Scripts::Runtime::Shop {

/// Ads removed in this run, or owned from an earlier one in the store's record.
class StopAdsPurchasedController final : public IStopAdsPurchasedController {
 public:
  using Inject = engine::di::Deps<engine::sdk::IInAppStore>;
  using Interfaces = engine::di::Interfaces<IStopAdsPurchasedController>;
  explicit StopAdsPurchasedController(std::shared_ptr<engine::sdk::IInAppStore> store) : store(std::move(store)) {}
  const engine::rx::IReadOnlyReactiveProperty<StopAdsPurchased>& StopAds() const override {
    if (!stopAds.Value().IsPurchased && store->HasPurchased(StopAdsProductId())) stopAds.SetValue({true});
    return stopAds;
  }
  void SetStopAdsPurchased() override { stopAds.SetValue({true}); }

 private:
  std::shared_ptr<engine::sdk::IInAppStore> store;
  mutable engine::rx::ReactiveProperty<StopAdsPurchased> stopAds{StopAdsPurchased{}};
};

/// The store's completed purchases as the popup library reads them (restores are not purchases).
class StorePurchasedProductsStream final : public Common::IObservable<::Shop::PurchasedProduct> {
 public:
  using Inject = engine::di::Deps<engine::sdk::IInAppStore>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Shop::PurchasedProduct>>;
  explicit StorePurchasedProductsStream(std::shared_ptr<engine::sdk::IInAppStore> store) : store(std::move(store)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Shop::PurchasedProduct> observer) override {
    return (store->Purchased() | engine::rx::Where([](const engine::sdk::StorePurchase& p) { return !p.restored; }) |
            engine::rx::Select([](const engine::sdk::StorePurchase& p) {
              return ::Shop::PurchasedProduct{p, p.test ? "sandbox" : "production"};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<engine::sdk::IInAppStore> store;
};

/// The store both games talk to: the sandbox store behind its confirm sheet, whose view a game binds under
/// "SandboxStore/Dialog" (without one, the data file answers).
void BindSandboxStore(engine::di::Container& container);

class ShopInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Shop
