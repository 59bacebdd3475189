#pragma once
/// The one way a sale happens: a feature asks for a product, the store
/// answers, and a completed purchase grants the offer's contents (currencies
/// through the balances' one transaction rule) before its result is shown
/// once the screen allows it. One request at a time; the store's answer, or a
/// return from pause, ends the wait. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/in_app_store.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "shared/currencies/currency_type.h"
#include "telemetry/analytics/event_logger.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Shop {

class IShopController {
 public:
  virtual ~IShopController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const = 0;
  /// Dropped while another purchase waits for its answer.
  virtual void AddPurchaseIntent(const std::string& productId) = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const = 0;
};

/// Whether ads are removed, and the way the shop removes them.
class IStopAdsPurchasedController {
 public:
  virtual ~IStopAdsPurchasedController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<StopAdsPurchased>& StopAds() const = 0;
  virtual void SetStopAdsPurchased() = 0;
};

class ShopController final : public Common::AbstractController,
                             public IShopController,
                             public virtual Common::IObservable<WantToShowPurchaseSuccessPopup>,
                             public virtual Common::IObservable<TimedDiscountPurchased>,
                             public virtual Common::IObservable<TreasureChestKeyPurchased>,
                             public virtual Common::IObservable<InfiniteHourglassPurchaseOccurred>,
                             public virtual Common::IObservable<PremiumDailyRewardSpinPurchased>,
                             public virtual Common::IObservable<engine::sdk::PurchaseFailure>,
                             public virtual Common::IObservable<engine::sdk::PendingPurchase> {
 public:
  struct Dependencies {
    std::shared_ptr<engine::sdk::IInAppStore> store;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
    std::shared_ptr<IStopAdsPurchasedController> stopAds;
    engine::di::Optional<engine::sdk::ApplicationPauseEvents> pause;
    engine::di::Optional<::Transitions::ICurrentMenuStateController> menus;
    engine::di::Optional<Animations::IAnimationRewardsController> animations;
    /// The sale's analytics event and the payer mark.
    engine::di::Optional<::Analytics::IEventLogger> events;
    engine::di::Optional<engine::sdk::IPerformanceMonitoring> performance;
  };
  using Interfaces = engine::di::Interfaces<
      IShopController, Common::IObservable<WantToShowPurchaseSuccessPopup>, Common::IObservable<TimedDiscountPurchased>,
      Common::IObservable<TreasureChestKeyPurchased>, Common::IObservable<InfiniteHourglassPurchaseOccurred>,
      Common::IObservable<PremiumDailyRewardSpinPurchased>, Common::IObservable<engine::sdk::PurchaseFailure>,
      Common::IObservable<engine::sdk::PendingPurchase>>;
  explicit ShopController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const override { return intent; }
  void AddPurchaseIntent(const std::string& productId) override;
  const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const override { return onGoing; }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowPurchaseSuccessPopup> o) override {
    return successPopups.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TimedDiscountPurchased> o) override {
    return timedDiscounts.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TreasureChestKeyPurchased> o) override {
    return chestKeys.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<InfiniteHourglassPurchaseOccurred> o) override {
    return hourglasses.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<PremiumDailyRewardSpinPurchased> o) override {
    return premiumSpins.SubscribeObserver(std::move(o));
  }
  /// Failed and cancelled purchases, once the wait for them has ended.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::sdk::PurchaseFailure> o) override {
    return failures.SubscribeObserver(std::move(o));
  }
  /// Purchases the store left pending: their wait has ended, and they are granted when the store completes them.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::sdk::PendingPurchase> o) override {
    return pendings.SubscribeObserver(std::move(o));
  }

  /// No forbidden menu is visible and the transition is done.
  static bool AllowPopup(const ::Transitions::MenuState& state);

 protected:
  void InitializeController() override;

 private:
  void Completed(const engine::sdk::StorePurchase& purchase);
  void ProcessPurchase(const ShopProduct& offer);
  void ShowResult(const ShopProductPtr& offer);
  void WhenAllowed(std::function<void()> show);

  Dependencies deps;
  engine::rx::ReactiveProperty<std::string> intent{std::string()};
  engine::rx::ReactiveProperty<bool> onGoing{false};
  engine::rx::Subject<WantToShowPurchaseSuccessPopup> successPopups;
  engine::rx::Subject<TimedDiscountPurchased> timedDiscounts;
  engine::rx::Subject<TreasureChestKeyPurchased> chestKeys;
  engine::rx::Subject<InfiniteHourglassPurchaseOccurred> hourglasses;
  engine::rx::Subject<PremiumDailyRewardSpinPurchased> premiumSpins;
  engine::rx::Subject<engine::sdk::PurchaseFailure> failures;
  engine::rx::Subject<engine::sdk::PendingPurchase> pendings;
  /// Results waiting for the screen, shown in order.
  std::vector<std::function<void()>> waiting;
  /// Transaction ids granted this run: a purchase the store answers twice grants once.
  std::vector<std::string> granted;
};

}  // namespace Lettora::Scripts::Runtime::Shop
