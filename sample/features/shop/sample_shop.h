#pragma once
/// The sample game's shop: a few test products sold through the sandbox
/// store, behind its confirm sheet (as a store's sandbox asks its tester),
/// the controller that turns buttons into one purchase at a time and a
/// completed purchase into its grant and its success notice, and the
/// post-shop offer (Diamonds for a rewarded video).
///
/// | product                                       | asked by                          | grant                   |
/// |-----------------------------------------------|-----------------------------------|-------------------------|
/// | "com.brovikworks.omnibase.testconsumable"     | "SplashMenu/BuyConsumableButton"  | nothing                 |
/// | "com.brovikworks.omnibase.testbuysoftcurrency1"| "SplashMenu/BuyDiamondsButton"   | 50 Diamonds             |
/// | "com.brovikworks.omnibase.testabonnement"(2)  | the subscription panel's buttons  | nothing                 |
/// | "com.brovikworks.omnibase.stopads"            | "SplashMenu/StopAdsButton", list  | ads removed, button off |
/// | a category's product                          | the shop list                     | the category unlocked   |
///
/// A store transaction is granted once, however often the store repeats it.
/// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/in_app_store.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/shop/sandbox_purchase_dialog.h"
#include "meta/economy/shop/shop_controller.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_manager.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/menus/popup_requests.h"
#include "sample/root/content_unlocking.h"
#include "sample/root/sample_level_data.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "telemetry/analytics/event_logger.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::SampleShop {

inline constexpr const char* TEST_CONSUMABLE_PRODUCT_ID = "com.brovikworks.omnibase.testconsumable";
inline constexpr const char* TEST_BUY_SOFT_CURRENCY_1_ID = "com.brovikworks.omnibase.testbuysoftcurrency1";
inline constexpr const char* TEST_SUBSCRIPTION_1_PRODUCT_ID = "com.brovikworks.omnibase.testabonnement";
inline constexpr const char* TEST_SUBSCRIPTION_2_PRODUCT_ID = "com.brovikworks.omnibase.testabonnement2";
inline constexpr const char* TEST_SUBSCRIPTION_3_PRODUCT_ID = "com.brovikworks.omnibase.testabonnement3";
inline constexpr const char* STOP_ADS_PRODUCT_ID = "com.brovikworks.omnibase.stopads";
/// Diamonds of the pack.
inline constexpr int32_t kDiamondsPack = 50;

using GameConfiguration = Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData, Levels::CategoryConfigurationData>;

struct ShopItem {
  std::string ProductId;
  engine::sdk::ProductType ProductType = engine::sdk::ProductType::Consumable;
  bool operator==(const ShopItem&) const = default;
};
struct ShopConfiguration {
  std::vector<ShopItem> ShopItems;
};

class IShopService {
 public:
  virtual ~IShopService() = default;
  /// Built anew on each call: one non-consumable per category with a product, then the two subscriptions.
  virtual ShopConfiguration GetShopConfiguration() const = 0;
  virtual std::string GetStopAdProductId() const = 0;
};

class ShopService final : public IShopService {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<GameConfiguration>>;
  using Interfaces = engine::di::Interfaces<IShopService>;
  explicit ShopService(std::shared_ptr<GameConfiguration> configuration) : configuration(std::move(configuration)) {}
  ShopConfiguration GetShopConfiguration() const override;
  std::string GetStopAdProductId() const override { return STOP_ADS_PRODUCT_ID; }
  /// Every product the store is initialised with: the list above, the ad removal, the pack and the consumable.
  std::vector<engine::sdk::ProductDefinition> StoreProducts() const;
  /// The category a product unlocks, if one does.
  std::optional<std::string> CategoryOfProduct(const std::string& productId) const;

 private:
  std::shared_ptr<GameConfiguration> configuration;
};

/// Ads removed in this run, or owned from an earlier one in the store's record.
class StopAdsPurchasedController final : public Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController {
 public:
  using Inject = engine::di::Deps<engine::sdk::IInAppStore>;
  using Interfaces = engine::di::Interfaces<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController>;
  explicit StopAdsPurchasedController(std::shared_ptr<engine::sdk::IInAppStore> store) : store(std::move(store)) {}
  const engine::rx::IReadOnlyReactiveProperty<Lettora::Scripts::Runtime::Shop::StopAdsPurchased>& StopAds() const override;
  void SetStopAdsPurchased() override { stopAds.SetValue({true}); }

 private:
  std::shared_ptr<engine::sdk::IInAppStore> store;
  mutable engine::rx::ReactiveProperty<Lettora::Scripts::Runtime::Shop::StopAdsPurchased> stopAds{{}};
};

/// The sandbox's confirm sheet is the shared one; the sample draws its own view of it.
using SandboxPurchaseDialogExposer = Lettora::Scripts::Runtime::Shop::SandboxPurchaseDialogExposer;

class ShopController final : public Common::AbstractController,
                             public Lettora::Scripts::Runtime::Shop::IShopController,
                             public Popups::Requests::IInAppPurchaseAnswers,
                             public virtual Common::IObservable<Popups::Requests::WantToShowPurchaseSuccessPopup>,
                             public virtual Common::IObservable<Popups::Requests::PurchaseFailedProduct>,
                             public virtual Common::IObservable<Popups::Requests::RestoreProductsSuccess>,
                             public virtual Common::IObservable<Popups::Requests::RestoreProductsFailed> {
 public:
  template <engine::di::FixedString Name>
  using Clicked = engine::di::Optional<engine::di::Id<Name, engine::scene::Button>>;
  template <engine::di::FixedString Name>
  using Served = engine::di::Optional<engine::di::Id<Name, Common::Component::Runtime::IButton>>;
  using Categories = ::SampleGame::Scripts::Levels::ContentCategories;
  struct Dependencies {
    std::shared_ptr<engine::sdk::IInAppStore> store;
    std::shared_ptr<ShopService> shop;
    std::shared_ptr<Currencies::IBalances> balances;
    std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> stopAds;
    Clicked<"SplashMenu/StopAdsButton"> stopAdsButton;
    Clicked<"SplashMenu/BuyDiamondsButton"> diamondsButton;
    Clicked<"SplashMenu/BuyConsumableButton"> consumableButton;
    Served<"PopupSubscription/BuyHebdoSubscriptionButton"> weeklyButton;
    Served<"PopupSubscription/BuyMonthlySubscriptionButton"> monthlyButton;
    Served<"PopupSubscription/ManageSubscriptionButton"> manageButton;
    Clicked<"OptionsMenu/RestorePurchasesButton"> restoreButton;
    engine::di::Optional<engine::di::Id<"OptionsMenu/RestorePurchasesButtonRoot", engine::scene::GameObject>> restoreRoot;
    engine::di::Optional<Categories> categories;
    engine::di::Optional<engine::sdk::ApplicationPauseEvents> pause;
    engine::di::Optional<::Transitions::ICurrentMenuStateController> menus;
    engine::di::Optional<::Analytics::IEventLogger> events;
    engine::di::Optional<engine::sdk::IPerformanceMonitoring> performance;
  };
  using Interfaces = engine::di::Interfaces<
      Lettora::Scripts::Runtime::Shop::IShopController, Popups::Requests::IInAppPurchaseAnswers,
      Common::IObservable<Popups::Requests::WantToShowPurchaseSuccessPopup>, Common::IObservable<Popups::Requests::PurchaseFailedProduct>,
      Common::IObservable<Popups::Requests::RestoreProductsSuccess>, Common::IObservable<Popups::Requests::RestoreProductsFailed>>;
  explicit ShopController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const override { return intent; }
  void AddPurchaseIntent(const std::string& productId) override;
  const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const override { return onGoing; }

  std::optional<engine::sdk::PurchaseFailure> LastFailedPurchase() const override { return lastFailure; }
  std::optional<engine::sdk::RestoreFailureReason> LastRestoreFailure() const override { return lastRestoreFailure; }
  std::optional<std::string> PriceText(const std::string& productId) const override;
  std::string GetStopAdProductId() const override { return STOP_ADS_PRODUCT_ID; }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Popups::Requests::WantToShowPurchaseSuccessPopup> o) override {
    return successes.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Popups::Requests::PurchaseFailedProduct> o) override {
    return failures.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Popups::Requests::RestoreProductsSuccess> o) override {
    return restored.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Popups::Requests::RestoreProductsFailed> o) override {
    return restoreFailed.SubscribeObserver(std::move(o));
  }

  /// The store's price text, or "*Price Not Set!*" when it does not know the product.
  std::string PriceLabel(const std::string& productId) const;
  /// No forbidden menu visible (loading, end of level, quiz, advert) and the transition done.
  static bool AllowPopup(const ::Transitions::MenuState& state);

 protected:
  void InitializeController() override;

 private:
  void Bought(const engine::sdk::StorePurchase& purchase);
  void ProcessPurchase(const std::string& productId);
  void AskSuccessWhenAllowed(const engine::sdk::StoreProduct& product);
  void Restore();

  Dependencies deps;
  engine::rx::ReactiveProperty<std::string> intent{std::string()};
  engine::rx::ReactiveProperty<bool> onGoing{false};
  bool restoring = false;
  std::optional<engine::sdk::PurchaseFailure> lastFailure;
  std::optional<engine::sdk::RestoreFailureReason> lastRestoreFailure;
  engine::rx::Subject<Popups::Requests::WantToShowPurchaseSuccessPopup> successes;
  engine::rx::Subject<Popups::Requests::PurchaseFailedProduct> failures;
  engine::rx::Subject<Popups::Requests::RestoreProductsSuccess> restored;
  engine::rx::Subject<Popups::Requests::RestoreProductsFailed> restoreFailed;
  /// Success notices waiting for an allowed menu, in order.
  std::vector<Popups::Requests::WantToShowPurchaseSuccessPopup> waiting;
  std::vector<std::string> granted;
};

/// The product last asked for, as the popup router reads it: only its success asks for a notice.
class ShopPurchaseIntent final : public Popups::Requests::IShopPurchaseIntent {
 public:
  using Inject = engine::di::Deps<Lettora::Scripts::Runtime::Shop::IShopController>;
  using Interfaces = engine::di::Interfaces<Popups::Requests::IShopPurchaseIntent>;
  explicit ShopPurchaseIntent(std::shared_ptr<Lettora::Scripts::Runtime::Shop::IShopController> shop) : shop(std::move(shop)) {}
  std::optional<std::string> ProductIdPurchaseIntent() const override {
    const std::string& id = shop->ProductIdPurchaseIntent().Value();
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
  }

 private:
  std::shared_ptr<Lettora::Scripts::Runtime::Shop::IShopController> shop;
};

/// The post-shop offer's card: its reward label and its video button.
class PostShopPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Button> rewardedButton;
  engine::scene::Ref<engine::scene::Text> rewardAmount;
};

class PostShopPopupController final : public Common::AbstractController {
 public:
  using Rewarded = Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>;
  using Player = AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Levels::RewardedAdSourceType>;
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"Popup/PostShop", PostShopPopupExposer>> view;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<Currencies::IBalances> balances;
    engine::di::Optional<Player> player;
    std::shared_ptr<Rewarded> rewarded;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
  };
  explicit PostShopPopupController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
};

/// The shop's controllers, the sandbox store behind its sheet and the ad-removal state.
class ShopInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::SampleShop
