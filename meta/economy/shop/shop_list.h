#pragma once
/// The shop menu's list: which offers are listed (priced by the store, not
/// promotions, ad removal until ads are removed, starter packs until the
/// first real purchase), one reused row per offer, and the row that shows an
/// offer and turns a press into a purchase request. The list stays empty
/// until the store reports a successful set-up.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/shop/shop_controller.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/popups/purchased_product.h"

namespace Lettora::Scripts::Runtime::Shop {

enum class ShopItemType : int32_t { StopAds = 0, Coins = 1, Pack = 2, TreasureChestKey = 3 };

/// Whether an offer is listed now; `showStarterPack` and `adsRemoved` are read once per rebuild.
bool IsListed(const ShopProduct& offer, const std::vector<std::string>& starterPacks, bool showStarterPack, bool adsRemoved);

class ShopListItemExposer final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<IShopController, ::Localization::ILocalizationManager, IStopAdsPurchasedController>;
  void Construct(std::shared_ptr<IShopController> shop, std::shared_ptr<::Localization::ILocalizationManager> localization,
                 std::shared_ptr<IStopAdsPurchasedController> stopAds);

  void InitProduct(const ShopProductPtr& offer);
  const std::string& ProductId() const { return productId; }
  ShopItemType ItemType() const { return itemType; }
  bool Purchased() const { return purchased; }

  // Set by the row template.
  engine::scene::Ref<engine::scene::Button> purchaseButton;
  engine::scene::Ref<engine::scene::Text> titleText;
  engine::scene::Ref<engine::scene::Text> amountText;
  engine::scene::Ref<engine::scene::Text> priceText;

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions.Dispose(); }

 private:
  void Press();
  void ShowAdRemoval();

  std::shared_ptr<IShopController> shop;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<IStopAdsPurchasedController> stopAds;
  ShopProductPtr product;
  std::string productId;
  ShopItemType itemType = ShopItemType::Coins;
  bool purchased = false;
  engine::rx::CompositeDisposable subscriptions;
};

class ShopListItemConfiguration final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<IShopRemoteConfigurationService, Common::IObservable<::Shop::IAPInitializedInfo>,
                                  ::Transitions::ICurrentMenuStateController, IStopAdsPurchasedController,
                                  Common::IObservable<::Shop::PurchasedProduct>>;
  void Construct(std::shared_ptr<IShopRemoteConfigurationService> catalogue,
                 std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady,
                 std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                 std::shared_ptr<IStopAdsPurchasedController> stopAds,
                 std::shared_ptr<Common::IObservable<::Shop::PurchasedProduct>> purchases);

  /// Rebuilds the list if the shop menu is visible.
  void RefreshList();
  void SetShopItemList();
  const std::vector<ShopProductPtr>& ShopItems() const { return shopItems; }
  const std::vector<engine::scene::Ref<ShopListItemExposer>>& Rows() const { return currentItems; }

  // Set by the scene.
  engine::scene::Ref<engine::scene::RectTransform> Container;
  engine::scene::Ref<engine::scene::CanvasGroup> ShopListCanvasGroup;
  std::shared_ptr<const engine::scene::Prefab> RowTemplate;
  /// From one row's top to the next one's.
  float RowStep = 200;

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions.Dispose(); }

 private:
  std::shared_ptr<IShopRemoteConfigurationService> catalogue;
  std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  std::shared_ptr<IStopAdsPurchasedController> stopAds;
  std::shared_ptr<Common::IObservable<::Shop::PurchasedProduct>> purchases;
  std::vector<ShopProductPtr> shopItems;
  std::vector<engine::scene::Ref<ShopListItemExposer>> currentItems;
  bool shopInit = false;
  engine::rx::CompositeDisposable subscriptions;
};

}  // namespace Lettora::Scripts::Runtime::Shop
