#pragma once
/// Flash sales: the shop sells every offer that has a discount id under that
/// id until an end time. One controller keeps the state, writes its end to
/// "ShopFlashSales_EndTime" on every change and publishes each change:
///
///   start-up (first catalogue announce):  active while the stored end is later than now
///   daily wheel reward of d minutes:      end = max(end, now) + d, active
///   a sale under some offer's discount id: inactive, end = now
///   SetEndTimeFromDebugPanel(t):          active while t is later than now
///   the end reached (played time, then checked on the wall clock): inactive, end kept
///
/// Main thread only.

#include <memory>
#include <string>

#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/sdk/in_app_store.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/economy/shop_promotions.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/config/config_values.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::Shop {

class ShopFlashSalesController final : public Common::AbstractController,
                                       public IShopFlashSalesController,
                                       public IShopFlashSalesUpdateStream {
 public:
  static constexpr const char* kEndTimeKey = "ShopFlashSales_EndTime";
  struct Dependencies {
    engine::di::Optional<Common::IObservable<Startup::ShopRemoteInitializedInfo>> catalogueReady;
    engine::di::Optional<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards;
    std::shared_ptr<engine::sdk::IInAppStore> store;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  using Interfaces = engine::di::Interfaces<IShopFlashSalesController, IShopFlashSalesUpdateStream>;
  explicit ShopFlashSalesController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<Shop::ShopFlashSales>& ShopFlashSales() const override { return state; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ShopFlashSalesUpdate> observer) override {
    return updates.SubscribeObserver(std::move(observer));
  }

  /// A past or present end gives an inactive state.
  void SetEndTimeFromDebugPanel(engine::core::DateTime end);
  void Dispose() override;

 protected:
  void InitializeController() override;

 private:
  void Restore();
  void Reward(int32_t minutes);
  void Apply(const ShopFlashSalesUpdate& update);
  void AwaitEnd(engine::core::DateTime end, bool waited = false);
  engine::core::DateTime Now() const;

  Dependencies deps;
  engine::rx::ReactiveProperty<Shop::ShopFlashSales> state{Shop::ShopFlashSales{}};
  engine::rx::Subject<ShopFlashSalesUpdate> updates;
  engine::rx::SerialDisposable endTimer;
  bool restored = false;
};

/// The daily wheel gives flash sales when the last ones ended more than
/// "shop_flash_sales_min_delay" minutes ago and no two-for-one offer runs.
class FlashSalesWheelPriority final : public IFlashSalesWheelPriority {
 public:
  using Inject = engine::di::Deps<IShopFlashSalesController, ::DefaultConfig::Runtime::IConfigValuesService, engine::core::Clocks,
                                  engine::di::Optional<IShopTwoForOneController>>;
  using Interfaces = engine::di::Interfaces<IFlashSalesWheelPriority>;
  FlashSalesWheelPriority(std::shared_ptr<IShopFlashSalesController> flashSales,
                          std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                          std::shared_ptr<engine::core::Clocks> clocks, std::shared_ptr<IShopTwoForOneController> twoForOne = nullptr)
      : flashSales(std::move(flashSales)), config(std::move(config)), clocks(std::move(clocks)), twoForOne(std::move(twoForOne)) {}
  bool FlashSalesRewardDue() const override;

 private:
  std::shared_ptr<IShopFlashSalesController> flashSales;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<IShopTwoForOneController> twoForOne;
};

}  // namespace Lettora::Scripts::Runtime::Shop
