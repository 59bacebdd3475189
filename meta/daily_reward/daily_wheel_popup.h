#pragma once
/// The daily wheel popup (DailyReward, 25) from its opening to its close: the
/// period's free spin behind the first-spin button, then quit, another spin
/// for a rewarded ad while the period's allowance lasts, or the premium wheel.
/// Each spin's reward is chosen before the wheel turns and published at once
/// (the balances credit it then); the wheel lands on its sector and the
/// reward animation shows it. The life is a table of states whose handlers
/// run on the main thread after the event that entered them.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "meta/daily_reward/daily_reward_controllers.h"
#include "meta/daily_reward/daily_wheel.h"
#include "meta/daily_reward/daily_wheel_state_machine.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/device_services/neighbour_contracts.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// What the daily wheel reads of the premium wheel: whether its button leads anywhere.
class IPremiumWheelOffer {
 public:
  virtual ~IPremiumWheelOffer() = default;
  /// A premium spin can be bought now or one is owned.
  virtual bool PremiumOffered() = 0;
};

/// The line under the wheel's buttons: what the player can do next, and
/// whether the time to the next free spin is shown beside it (its texts have
/// no place for the time, so the countdown has its own label).
///
/// | premium offered | spin left | key                                              | countdown |
/// |-----------------|-----------|--------------------------------------------------|-----------|
/// | yes             | yes       | "Daily_Reward_Popup_Premium_Button_Description"   | no        |
/// | yes             | no        | "Daily_Reward_Popup_Premium_Button_Description_2" | yes       |
/// | no              | yes       | "Daily_Reward_Popup_Premium_Button_Description_4" | no        |
/// | no              | no        | "Daily_Reward_Popup_Premium_Button_Description_3" | yes       |
struct DailyWheelDescription {
  std::string_view key;
  bool countdown = false;
  bool operator==(const DailyWheelDescription&) const = default;
};
DailyWheelDescription DescriptionOf(bool premiumOffered, bool spinLeft);

class DailyRewardPopupWheelExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
  engine::scene::Ref<engine::scene::RectTransform> Content;
  engine::scene::Ref<WheelExposer> Wheel;
  /// Loops while the popup is open.
  engine::scene::Ref<engine::scene::PlayableDirector> LoopAnimation;
  engine::scene::Ref<engine::scene::CanvasGroup> RewardedContainer;
  engine::scene::Ref<engine::scene::Button> RewardedVideoButton;
  engine::scene::Ref<engine::scene::Text> RewardedSpinCountText;
  engine::scene::Ref<engine::scene::GameObject> RewardedVideoButtonDisabled;
  engine::scene::Ref<engine::scene::Button> PremiumButton;
  engine::scene::Ref<engine::scene::GameObject> PremiumButtonDisabled;
  engine::scene::Ref<engine::scene::GameObject> RewardedButtonRoot;
  engine::scene::Ref<engine::scene::GameObject> NoVideoRoot;
  engine::scene::Ref<engine::scene::Text> DescriptionText;
  /// Beside the description: the time to the next free spin, shown while it counts down.
  engine::scene::Ref<engine::scene::Text> DescriptionCountdownText;
  engine::scene::Ref<engine::scene::Button> FirstSpinButton;
  engine::scene::Ref<engine::scene::CanvasGroup> FirstSpinCanvasGroup;
};

class DailyRewardWheelPopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using State = DailyRewardWheelOfFortuneState;
  using Event = DailyRewardWheelOfFortuneEvent;
  using RewardedResults = Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>;
  using VideoReady = ::AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController;
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/DailyReward", DailyRewardPopupWheelExposer> exposer;
    std::shared_ptr<DailyRewardAvailableController> available;
    std::shared_ptr<DailyRewardConfigurationController> configuration;
    std::shared_ptr<DailyRewardSignals> signals;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<Animations::IAnimationRewardsController> animations;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    engine::di::Optional<RewardedResults> rewardedResults;
    engine::di::Optional<VideoReady> videoReady;
    engine::di::Optional<IPremiumWheelOffer> premium;
    std::shared_ptr<engine::core::Clocks> clocks;
    engine::di::Optional<::Localization::IRemainingTimeTextController> countdowns;
  };
  explicit DailyRewardWheelPopupController(Dependencies deps);

  const DailyRewardWheelStateMachine& Machine() const { return machine; }
  /// Raises `event` on the popup's machine.
  void Raise(Event event) { machine.HandleTransitionEvent(event); }
  const WheelSectorTable& Sectors() const { return sectors; }

 protected:
  void InitializeController() override;
  void SetUpBackOptions() override {
    useBackButton = false;
    useTapToContinue = false;
  }
  /// Its own choice takes the back key and button; the base never closes it.
  void ClosePopup() override { Raise(Event::WantToClose); }

 private:
  void OnState(State state);
  void ChooseReward();
  engine::tasks::Task<> Spin(WheelCamembertRewardIndex sector, engine::tasks::CancellationToken token);
  void PlayRewardAnimation();
  void StartChoice();
  void Choose(DailyRewardUserAction action);
  void RefreshButtons();
  void WriteDescription(bool premiumOffered, bool spinLeft);
  void StopCountdown();
  void RefreshRewardedArea(State state);
  bool VideoIsReady() const;
  void FadeFirstSpin(float alpha);

  /// Its own services; the base's four have moved to the base.
  Dependencies own;
  DailyRewardPopupWheelExposer* exposer;

  DailyRewardWheelStateMachine machine;
  ::Rewardables::RewardablePtr currentReward;
  int32_t spinOrdinal = 0;
  WheelSectorTable sectors;
  engine::tasks::CancellationTokenSource spinCancellation;
  engine::rx::SerialDisposable choice;
  std::optional<::Localization::RemainingTimeTextEntity> countdown;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
