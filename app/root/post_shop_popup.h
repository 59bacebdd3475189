#pragma once
/// The post-shop popup (PostShopRewarded), which the router opens when the
/// player leaves the shop without buying while a rewarded ad is ready: free
/// coins for an ad and, by the promotions that run,
///
///   | flash sales | two-for-one | shown                    |
///   |-------------|-------------|--------------------------|
///   | yes         | no          | the way back to the shop |
///   | no          | no          | the free coins' picture  |
///   | any         | yes         | the two-for-one card     |
///
/// An ad watched to the end credits "ad_video_service_reward_currency_1"
/// coins once, plays their animation and closes the popup when it ends; an ad
/// that fails or is skipped closes it with nothing. The discount button opens
/// the shop once the popup has closed; the card's button closes the popup and
/// asks for the pack.

#include <memory>

#include "app/root/present_box_card.h"
#include "app/scene_description/present_box_popup.h"
#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/config/config_values.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/currencies/currencies_contracts.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {

enum class PostShopPopupState : int32_t { Normal = 0, Animation = 1 };

class IPostShopPopupController {
 public:
  virtual ~IPostShopPopupController() = default;
  virtual PostShopPopupState State() const = 0;
};

class PostShopPopupController final : public Popups::PopupWithBackButtonAbstractController,
                                      public IPostShopPopupController,
                                      public Common::IObservable<WantToOpenShopFromPostShopWithDiscountPopupSignal> {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using RewardedResult = Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<Common::IObservable<::Popups::PopupState<Popups::PopupType>>> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/PostShop", PostShopPopupExposer> exposer;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
    std::shared_ptr<::AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Ads::RewardedAdSourceType>> rewardedPlayer;
    std::shared_ptr<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>> rewardedResults;
    // Lazy: the queue reads this popup's hides through the router.
    engine::di::Lazy<::Popups::IPopupController<Popups::PopupType>> popups;
    std::shared_ptr<IShopFlashSalesController> flashSales;
    std::shared_ptr<IShopTwoForOneController> twoForOne;
    std::shared_ptr<IShopController> shop;
    std::shared_ptr<IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTime;
    std::shared_ptr<Animations::IAnimationRewardsController> animations;
    std::shared_ptr<engine::core::Clocks> clocks;
  };
  using Interfaces = engine::di::Interfaces<IPostShopPopupController, Common::IObservable<WantToOpenShopFromPostShopWithDiscountPopupSignal>>;
  explicit PostShopPopupController(Dependencies deps);

  PostShopPopupState State() const override { return state; }
  void SetTwoForOneProduct(PresentBoxOfferType offerType, const ShopProduct& product);
  void SetRewardAmountLabel();
  void StartRewardedVideo();
  void GiveReward(const RewardedResult& result);

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<WantToOpenShopFromPostShopWithDiscountPopupSignal> observer) override {
    return openShopSubject.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void Layout();
  void OnOwnState(const ::Popups::PopupState<Popups::PopupType>& popupState);

  Dependencies own;
  std::shared_ptr<PostShopPopupExposer> exposer;
  PresentBoxCard card;
  PostShopPopupState state = PostShopPopupState::Normal;
  bool openShop = false;
  ShopProductPtr twoForOneProduct;
  engine::tasks::CancellationTokenSource cancellation;
  engine::rx::Subject<WantToOpenShopFromPostShopWithDiscountPopupSignal> openShopSubject;
};

/// The popup and its view; the router asks for it on its own.
class PostShopPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
