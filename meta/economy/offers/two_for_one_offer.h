#pragma once
/// The two-for-one offer: one two-for-one pack offered for
/// "shop_2_for_1_offer_duration" minutes, then a cooldown of
/// "shop_2_for_1_offer_min_delay" minutes before another can start. The state
/// lives in three preferences, written together at every update and read
/// back, as of now, when loading completes and when an end comes:
///
///   offer end ahead, a product:       active
///   offer end passed, cooldown ahead: in cooldown
///   otherwise, or a key missing:      nothing running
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
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/economy/shop_promotions.h"
#include "platform/config/config_values.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

class TwoForOneShopOfferController final : public Common::AbstractController,
                                           public IShopTwoForOneController,
                                           public Common::IObservable<ShopTwoForOneUpdate> {
 public:
  static constexpr const char* ShopTwoForOneOfferEndTimeKey = "Shop_TwoForOne_Offer_EndTime";
  static constexpr const char* ShopTwoForOneOfferCooldownEndTimeKey = "Shop_TwoForOne_Offer_CooldownEndTime";
  static constexpr const char* ShopTwoForOneOfferProductIdKey = "Shop_TwoForOne_Offer_ProductId";
  struct Dependencies {
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  using Interfaces = engine::di::Interfaces<IShopTwoForOneController, Common::IObservable<ShopTwoForOneUpdate>>;
  explicit TwoForOneShopOfferController(Dependencies deps) : deps(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<Shop::ShopTwoForOne>& ShopTwoForOne() const override { return shopTwoForOne; }
  void StartOffer(const std::string& productId) override;
  /// Makes `update.Update` the state: drops the pending ends, sets the new ones, stores and publishes it.
  void DispatchUpdate(const ShopTwoForOneUpdate& update);
  /// The stored state, as of now.
  Shop::ShopTwoForOne GetEntity() const;
  /// Clears a running offer and its cooldown.
  void ResetFromDebugPanel();
  /// The first plain two-for-one pack of the catalogue, in a cooldown as long as an offer.
  void SetInCooldownFromDebugPanel();

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ShopTwoForOneUpdate> observer) override {
    return updateSubject.SubscribeObserver(std::move(observer));
  }
  void Dispose() override;

 protected:
  void InitializeController() override;

 private:
  engine::rx::Disposable EndAt(engine::core::DateTime end, ShopTwoForOneUpdateReason reason);
  engine::core::DateTime Now() const;

  Dependencies deps;
  engine::rx::ReactiveProperty<Shop::ShopTwoForOne> shopTwoForOne{Shop::ShopTwoForOne{}};
  engine::rx::Subject<ShopTwoForOneUpdate> updateSubject;
  engine::rx::SerialDisposable offerEnd;
  engine::rx::SerialDisposable cooldownEnd;
  int32_t offerDuration = 0;
  int32_t cooldownDuration = 0;
};

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
