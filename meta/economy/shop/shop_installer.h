#pragma once
/// The shop's installer: the sandbox store, the ad-removal state, the
/// catalogue service (the start-up chain's shop step) and the shop controller.

#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "meta/economy/shop/shop_controller.h"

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

class ShopInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Shop
