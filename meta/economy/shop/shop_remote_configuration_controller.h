/*
 * Holds the one catalogue that the shop's readers share. They read it by reference or ask for
 * single facts, and the three streams tell them when it is worth asking again.
 * InitializeController must run before anything can load; Loaded then replaces the catalogue and
 * StoreReady adds the prices, so an earlier read finds it empty or unpriced.
 */
#pragma once
/// The catalogue service: reads "ShopConfig" when the start-up chain asks,
/// announces it (ShopRemoteInitializedInfo, replayed, sent even when the
/// asset fails so that start-up goes on with an empty shop), sets the store
/// up with the catalogue's products and prices the offers each time the
/// store is ready (ShopRemoteConfigCompletedInfo, then IAPInitializedInfo
/// with the store's success flag, both replayed). Main thread only.

#include <memory>
#include <optional>

#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/rx/replay_subject.h"
#include "engine/io/preferences.h"
#include "engine/sdk/in_app_store.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/shop/shop_signals.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::Shop {

class IShopRemoteConfigurationService {
 public:
  virtual ~IShopRemoteConfigurationService() = default;
  virtual const ShopRemoteConfiguration& ShopRemoteConfig() const = 0;
  virtual std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view id, Currencies::CurrencyType currency) const = 0;
  virtual bool ShowStarterPack() const = 0;
  virtual ShopProductPtr GetStopAdsSpecialOfferProduct() const = 0;
};

// One object serves the queries and the streams, so what a subscriber reads after a signal is the
// state that signal announced.
class ShopRemoteConfigurationController final : public Common::AbstractController,
                                                public IShopRemoteConfigurationService,
                                                public virtual Common::IObservable<Startup::ShopRemoteInitializedInfo>,
                                                public virtual Common::IObservable<ShopRemoteConfigCompletedInfo>,
                                                public virtual Common::IObservable<::Shop::IAPInitializedInfo> {
 public:
  static constexpr const char* kAssetKey = "ShopConfig";
  /// Set at the first sale of an offer without ad removal: the store keeps no
  /// record of consumables, so its record alone would offer starter packs for ever.
  static constexpr const char* kStarterPacksOverKey = "Shop_StarterPacks_Over";
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeShopRemote>,
                                  ::Rewardables::IRewardablesController, engine::io::IAssetLoader, engine::sdk::IInAppStore,
                                  engine::di::Optional<engine::io::IPreferences>>;
  using Interfaces = engine::di::Interfaces<IShopRemoteConfigurationService, Common::IObservable<Startup::ShopRemoteInitializedInfo>,
                                            Common::IObservable<ShopRemoteConfigCompletedInfo>,
                                            Common::IObservable<::Shop::IAPInitializedInfo>>;
  // Preferences may be null: sales are then not recorded, and ShowStarterPack goes by the store
  // alone.
  ShopRemoteConfigurationController(std::shared_ptr<Common::IObservable<Startup::WantToInitializeShopRemote>> requests,
                                    std::shared_ptr<::Rewardables::IRewardablesController> rewardables,
                                    std::shared_ptr<engine::io::IAssetLoader> assets,
                                    std::shared_ptr<engine::sdk::IInAppStore> store,
                                    std::shared_ptr<engine::io::IPreferences> preferences = nullptr)
      : requests(std::move(requests)),
        rewardables(std::move(rewardables)),
        assets(std::move(assets)),
        store(std::move(store)),
        preferences(std::move(preferences)) {}

  // Refers to the member itself, which Loaded assigns over, so a kept reference shows the new
  // contents and is not a snapshot.
  const ShopRemoteConfiguration& ShopRemoteConfig() const override { return catalogue; }
  std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view id, Currencies::CurrencyType currency) const override {
    return catalogue.GetCurrencyAmountFromProduct(id, currency);
  }
  // Both conditions must hold, so the flag can only take starter packs away. After the first sale
  // of a coin offer it is 1 and the answer is false, even if the store's record would still allow
  // them.
  bool ShowStarterPack() const override {
    return catalogue.ShowStarterPack(*store) && !(preferences && preferences->GetInt(kStarterPacksOverKey) != 0);
  }
  ShopProductPtr GetStopAdsSpecialOfferProduct() const override { return catalogue.GetStopAdsSpecialOfferProduct(); }

  // The three overloads differ only in the observer's type, which decides the subject that
  // receives it.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Startup::ShopRemoteInitializedInfo> observer) override {
    return initialized.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ShopRemoteConfigCompletedInfo> observer) override {
    return completed.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Shop::IAPInitializedInfo> observer) override {
    return storeReady.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  // Runs for a failed load as well, and releases the handle only after the text has been copied
  // out of it.
  void Loaded(engine::io::AssetHandle& handle);
  void StoreReady(bool success);

  std::shared_ptr<Common::IObservable<Startup::WantToInitializeShopRemote>> requests;
  std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<engine::sdk::IInAppStore> store;
  std::shared_ptr<engine::io::IPreferences> preferences;
  // Null until the first request and kept from then on, even after the asset is released, so a
  // later request finds it set and does not load again.
  std::shared_ptr<engine::io::AssetHandle> loading;
  ShopRemoteConfiguration catalogue;
  engine::rx::ReplaySubject<Startup::ShopRemoteInitializedInfo> initialized;
  engine::rx::ReplaySubject<ShopRemoteConfigCompletedInfo> completed;
  // Keeps one value, so a late subscriber gets the last set-up result alone: after false and then
  // true it hears true.
  engine::rx::ReplaySubject<::Shop::IAPInitializedInfo> storeReady{1};
  // The store's callback copies this pointer, not the value, so the flag outlives the controller
  // and a change made on disposal is seen there.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Lettora::Scripts::Runtime::Shop
