#pragma once
/// The shop menu's list: which offers are listed (priced by the store, not
/// promotions, ad removal until ads are removed, starter packs until the
/// first real purchase), one reused row per offer, and the row that shows an
/// offer and turns a press into a purchase request. While flash sales run,
/// an offer with a discount id shows and sells under that id, with its normal
/// price as the old price and a countdown. The list stays empty until the
/// store reports a successful set-up.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/core/clocks.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/shop_promotions.h"
#include "meta/economy/shop/shop_controller.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/popups/purchased_product.h"

namespace Lettora::Scripts::Runtime::Shop {

enum class ShopItemType : int32_t { StopAds = 0, Coins = 1, Pack = 2, TreasureChestKey = 3 };

/// A countdown's text as the shop rows write it: the localisation key and its two arguments.
struct RemainingTimeText {
  std::string Key;
  int64_t First = 0;
  int64_t Second = 0;
  bool operator==(const RemainingTimeText&) const = default;
};
RemainingTimeText ShopRemainingTime(double seconds);

/// Whether an offer is listed now; `showStarterPack` and `adsRemoved` are read once per rebuild.
bool IsListed(const ShopProduct& offer, const std::vector<std::string>& starterPacks, bool showStarterPack, bool adsRemoved);

class ShopListItemExposer final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<IShopController, ::Localization::ILocalizationManager, IStopAdsPurchasedController,
                                  engine::di::Optional<IShopFlashSalesController>, engine::di::Optional<engine::core::Clocks>>;
  void Construct(std::shared_ptr<IShopController> shop, std::shared_ptr<::Localization::ILocalizationManager> localization,
                 std::shared_ptr<IStopAdsPurchasedController> stopAds,
                 std::shared_ptr<IShopFlashSalesController> flashSales = nullptr,
                 std::shared_ptr<engine::core::Clocks> clocks = nullptr);

  void InitProduct(const ShopProductPtr& offer);
  const std::string& ProductId() const { return productId; }
  ShopItemType ItemType() const { return itemType; }
  bool Purchased() const { return purchased; }
  bool ShowsFlashPrice() const { return flashPrice; }
  double RemainingFlashSalesSeconds() const { return remainingFlashSalesSeconds; }

  /// One of the row's pictures and the catalogue icon name ("pi") it draws.
  struct IconPicture {
    std::string icon;
    engine::scene::Ref<engine::scene::GameObject> picture;
  };

  // Set by the row template.
  /// The offer's picture is the one whose name is its icon; an icon no picture draws is logged and none shows.
  std::vector<IconPicture> iconPictures;
  engine::scene::Ref<engine::scene::Button> purchaseButton;
  engine::scene::Ref<engine::scene::Text> titleText;
  engine::scene::Ref<engine::scene::Text> amountText;
  engine::scene::Ref<engine::scene::Text> priceText;
  /// Shown with the flash price only.
  engine::scene::Ref<engine::scene::GameObject> flashSalesBottom;
  engine::scene::Ref<engine::scene::Text> flashSalesOldPriceText;
  engine::scene::Ref<engine::scene::Text> flashSalesEndTimeText;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { subscriptions.Dispose(); }

 private:
  void Press();
  void ShowIcon(const std::string& icon);
  void ShowAdRemoval();
  void WriteCountdown();

  std::shared_ptr<IShopController> shop;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<IStopAdsPurchasedController> stopAds;
  std::shared_ptr<IShopFlashSalesController> flashSales;
  std::shared_ptr<engine::core::Clocks> clocks;
  ShopProductPtr product;
  std::string productId;
  ShopItemType itemType = ShopItemType::Coins;
  bool purchased = false;
  bool flashPrice = false;
  double remainingFlashSalesSeconds = 0;
  /// Played time since the countdown last wrote its text.
  double sinceTick = 0;
  std::string countdownKey;
  std::string countdownPattern;
  engine::rx::CompositeDisposable subscriptions;
};

class ShopListItemConfiguration final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<IShopRemoteConfigurationService, Common::IObservable<::Shop::IAPInitializedInfo>,
                                  ::Transitions::ICurrentMenuStateController, IStopAdsPurchasedController,
                                  Common::IObservable<::Shop::PurchasedProduct>, engine::di::Optional<IShopFlashSalesController>>;
  void Construct(std::shared_ptr<IShopRemoteConfigurationService> catalogue,
                 std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady,
                 std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                 std::shared_ptr<IStopAdsPurchasedController> stopAds,
                 std::shared_ptr<Common::IObservable<::Shop::PurchasedProduct>> purchases,
                 std::shared_ptr<IShopFlashSalesController> flashSales = nullptr);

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
  std::shared_ptr<IShopFlashSalesController> flashSales;
  std::vector<ShopProductPtr> shopItems;
  std::vector<engine::scene::Ref<ShopListItemExposer>> currentItems;
  bool shopInit = false;
  engine::rx::CompositeDisposable subscriptions;
};

}  // namespace Lettora::Scripts::Runtime::Shop
