#pragma once
/// The premium wheel popup (PremiumDailyReward, 26): the wheel's labels from
/// the configuration, the Spin, Buy or disabled-Spin button and the line
/// under the wheel from the status, and while it is open one choice at a
/// time: spin, buy a spin through the shop, read the information panel, or
/// quit. A spin owned while the popup waits (a purchase just granted) spins
/// at once. A spin draws, turns the wheel to the drawn slot, publishes the
/// spin (which counts it and credits the balances), then plays the reward
/// animation, which grants nothing more.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "meta/daily_reward/daily_wheel.h"
#include "meta/daily_reward/premium_daily_reward.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "platform/net/open_url_service.h"

namespace Lettora::Scripts::Runtime::DailyReward {

class PremiumDailyRewardPopupWheelExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
  engine::scene::Ref<engine::scene::RectTransform> Content;
  engine::scene::Ref<WheelExposer> Wheel;
  engine::scene::Ref<engine::scene::Text> DescriptionText;
  engine::scene::Ref<engine::scene::Button> InformationButton;
  engine::scene::Ref<engine::scene::Button> BuyButton;
  /// The price, once the store knows the product.
  engine::scene::Ref<engine::scene::Text> BuyButtonText;
  engine::scene::Ref<engine::scene::Button> SpinButton;
  engine::scene::Ref<engine::scene::GameObject> SpinButtonDisabled;
  engine::scene::Ref<engine::scene::Button> InformationMoreInfoButton;
  engine::scene::Ref<engine::scene::Button> InformationGotItButton;
  /// The information panel's input layer; its alpha shows the panel.
  engine::scene::Ref<engine::scene::CanvasGroup> FakePopupCanvasGroup;
  /// Loops while the popup can be used.
  engine::scene::Ref<engine::scene::PlayableDirector> LightsTimeline;
};

enum class PremiumPopupActions : int32_t { Quit = 0, ClickOnInformation = 1, ClickOnBuy = 2, SpinTheWheel = 3 };

/// The label of each single-reward slot 1 to 7; slot 0, the bundle, has none.
/// Throws std::out_of_range for a slot outside 1 to 7 or a reward that is not
/// a currency; an entry of several rewards is passed over; labels written
/// before a fault keep their text.
void WritePremiumWheelLabels(const std::vector<RewardsAndWeight>& entries, WheelExposer& wheel,
                             ::Localization::ILocalizationManager& localization);

class PremiumDailyRewardWheelPopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  using StoreReady = Common::IObservable<::Shop::IAPInitializedInfo>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/PremiumDailyReward", PremiumDailyRewardPopupWheelExposer> exposer;
    std::shared_ptr<PremiumDailyRewardStatusController> status;
    std::shared_ptr<PremiumDailyRewardRewardGenerator> generator;
    std::shared_ptr<PremiumDailyRewardConfigurationController> configuration;
    std::shared_ptr<PremiumDailyRewardSignals> signals;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<Animations::IAnimationRewardsController> animations;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    std::shared_ptr<engine::core::Clocks> clocks;
    engine::di::Optional<Shop::IShopController> shop;
    engine::di::Optional<Shop::IShopRemoteConfigurationService> catalogue;
    engine::di::Optional<StoreReady> storeReady;
    engine::di::Optional<::Localization::IRemainingTimeTextController> countdowns;
    engine::di::Optional<::Common::Web::IOpenUrlService> openUrl;
  };
  explicit PremiumDailyRewardWheelPopupController(Dependencies deps);

 protected:
  void InitializeController() override;
  void SetUpBackOptions() override {
    useBackButton = false;
    useTapToContinue = false;
  }

 private:
  void Refresh();
  void Opened();
  void Reset();
  void WaitForAction();
  void Choose(PremiumPopupActions action);
  engine::tasks::Task<> SpinAndReward(engine::tasks::CancellationToken token);
  void ShowInformation(bool shown);
  void PlayLights(bool play);
  void DisarmButtons();
  void WritePrice();
  void StopCountdown();

  Dependencies own;
  PremiumDailyRewardPopupWheelExposer* exposer;
  engine::tasks::CancellationTokenSource lifetime;
  engine::rx::Subject<engine::rx::Unit> spinBought;
  engine::rx::SerialDisposable choice;
  engine::rx::SerialDisposable waitOpened;
  std::optional<::Localization::RemainingTimeTextEntity> countdown;
  bool rewarding = false;
  bool loadingComplete = false;
  bool storeIsReady = false;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
