/*
 * Loads the catalogue, sets the store up from it and prices the offers. Control runs from a
 * start-up request to Loaded and on to StoreReady, while a second subscription watches sales and
 * ends the starter packs.
 */
#include "meta/economy/shop/shop_remote_configuration_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Shop {

void ShopRemoteConfigurationController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const Startup::WantToInitializeShopRemote&) {
    if (loading) return;
    loading = assets->LoadAsync(kAssetKey);
    loading->OnCompleted([this](engine::io::AssetHandle& handle) { Loaded(handle); });
  }));
  if (preferences) {
    Disposable.Add(store->Purchased().Subscribe([this](const engine::sdk::StorePurchase& sale) {
      if (sale.restored || preferences->GetInt(kStarterPacksOverKey) != 0) return;
      const ShopProductPtr offer = catalogue.Find(sale.product.id);
      // A sale the catalogue does not know, or one that includes ad removal, leaves the starter
      // packs on offer.
      if (!offer || offer->HasContent(::Rewardables::RewardableType::StopAds)) return;
      preferences->SetInt(kStarterPacksOverKey, 1);
      preferences->Save();
    }));
  }
  // After disposal a late answer from the store finds false and touches no member of the
  // controller.
  Disposable.Add(engine::rx::Disposable::Create([alive = alive] { *alive = false; }));
}

void ShopRemoteConfigurationController::Loaded(engine::io::AssetHandle& handle) {
  if (!handle.Succeeded()) {
    engine::core::Log::Error("Failed to Initialize ShopRemote config. " + handle.Error());
  } else {
    const std::string text(handle.Text());
    try {
      // The assignment is reached only when both calls return, so a parse error keeps the earlier
      // catalogue.
      catalogue = ShopRemoteConfiguration::Build(ShopRemoteConfigurationJson::Parse(text), *rewardables);
    } catch (const std::exception& error) {
      engine::core::Log::Error(std::string("Failed to Initialize ShopRemote config. ") + kAssetKey + ": " + error.what());
    }
  }
  handle.Release();
  initialized.OnNext({});
  // The store learns the products from the catalogue, so its prices always follow it.
  store->Initialize(catalogue.GetShopConfiguration(), [this, alive = alive](bool success) {
    if (*alive) StoreReady(success);
  });
}

void ShopRemoteConfigurationController::StoreReady(bool success) {
  // Prices go in before either signal, so a subscriber that rebuilds its list on one reads offers
  // already priced.
  catalogue.FillPrices(*store);
  completed.OnNext({});
  storeReady.OnNext({success});
}

}  // namespace Lettora::Scripts::Runtime::Shop
