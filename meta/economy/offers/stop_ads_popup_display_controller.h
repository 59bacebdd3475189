#pragma once
/// The ad-removal special offer after a level: whether it is due, and its
/// flow once the end of the level opens it.
///
///   due:    store ready, offer priced, ads not removed, "stop_ads_popup_enabled",
///           and the level index at "stop_ads_popup_first_display_at_level" or a
///           multiple of "stop_ads_popup_level_display_frequency" past it
///   Open(): WantToShowStopAdsPopup, then until the flow ends:
///     its purchase asked while it shows   -> WantToHideStopAdsPopup(Accept)
///     the failure popup closing, not in the shop, its product asked -> shown again
///     the success popup closed for its product                      -> flow completed
///     the ad-removal reward animation: starts -> hide(Accept); ends -> flow completed
///     the offer closed without Accept                               -> flow completed

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/end_game_offers.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/config/config_values.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Shop {

struct WantToShowStopAdsPopup {
  bool operator==(const WantToShowStopAdsPopup&) const = default;
};
struct WantToHideStopAdsPopup {
  ::Popups::PopupClosingReason Reason = ::Popups::PopupClosingReason::Close;
  bool operator==(const WantToHideStopAdsPopup&) const = default;
};

namespace Controllers {

class StopAdsPopupDisplayController final : public Common::AbstractController,
                                            public IStopAdsPopupDisplayController,
                                            public Common::IObservable<WantToShowStopAdsPopup>,
                                            public Common::IObservable<WantToHideStopAdsPopup>,
                                            public Common::IObservable<StopAdsPopupFlowCompleted> {
 public:
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  struct Dependencies {
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    // Lazy: the queue reads this controller's requests through the router.
    engine::di::Lazy<PopupController> popups;
    std::shared_ptr<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady;
    std::shared_ptr<IShopController> shop;
    std::shared_ptr<IStopAdsPurchasedController> stopAds;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    engine::di::Optional<Animations::IAnimationRewardsController> animations;
  };
  // The end of the level's two contracts are bound to it by the composition, over their stand-in.
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<WantToShowStopAdsPopup>, Common::IObservable<WantToHideStopAdsPopup>>;
  explicit StopAdsPopupDisplayController(Dependencies deps) : deps(std::move(deps)) {}

  bool CanOpenPopupAtEndGame(int32_t levelIndex) override;
  void Open() override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowStopAdsPopup> o) override {
    return shows.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToHideStopAdsPopup> o) override {
    return hides.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<StopAdsPopupFlowCompleted> o) override {
    return completed.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void EndFlow();

  Dependencies deps;
  bool iapInit = false;
  ShopProductPtr shopProductStopAds;
  engine::rx::CompositeDisposable flow;
  engine::rx::Subject<WantToShowStopAdsPopup> shows;
  engine::rx::Subject<WantToHideStopAdsPopup> hides;
  engine::rx::Subject<StopAdsPopupFlowCompleted> completed;
};

}  // namespace Controllers
}  // namespace Lettora::Scripts::Runtime::Shop
