/*
 * Declares the object that the container builds to join the ad button's logic to its scene. It
 * owns the controller and the timeline state, takes part in the container's start and end through
 * Initialize and Dispose, and passes subscriptions for either signal straight to the controller.
 * Subscribing is possible from construction on, which lets a listener be in place before
 * Initialize sends the first display status.
 */
#pragma once
/// The rewarded-ad button in a scene: runs AdsButtonController over the
/// button "InGame/Bonus/Ads" (its look on the button's InGameButtonBonus),
/// its three timelines, the ad layer's readiness and results, the last
/// played level, the balances and the reward animation. It serves the
/// controller's two signals, so the ad layer hears the button's requests.
///
/// Only a timeline that plays to its end reports back to the controller; one
/// stopped to make way for another does not.

#include <memory>

#include "board/ads_button/ads_button_controller.h"
#include "board/last_played/last_played_level_controller.h"
#include "board/state/board_level_types.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "shared/ads/ad_contracts.h"
#include "shared/levels/level_flow_models.h"

namespace Lettora::Scripts::Runtime::Proto {

// The two observable bases differ only in their value type, so the type of the observer picks the
// SubscribeObserver overload.
class AdsButtonBinding final : public engine::di::IInitializable,
                               public engine::di::IDisposable,
                               public Common::IObservable<WantToShowInGameAd>,
                               public Common::IObservable<InGameRewardedAdDisplayStatus> {
 public:
  using Director = engine::scene::PlayableDirector;
  using LastPlayed = engine::rx::IReadOnlyReactiveProperty<LastPlayedLevel<LevelConfigData>>;
  using Inject = engine::di::Deps<
      engine::di::Optional<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>>,
      engine::di::Optional<::DefaultConfig::Runtime::IConfigValuesService>,
      Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>,
      Currencies::ICurrenciesBalanceController, AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController,
      ::Transitions::ICurrentMenuStateController, LastPlayed, ::Transitions::IGameCompletedStream<LevelConfigData, float>,
      engine::di::Id<"InGame/Bonus/Ads", Common::Component::Runtime::IButton>,
      engine::di::Id<"InGame/AdButtonBumpTimeline", Director>, engine::di::Id<"InGame/AdButtonDisappearTimeline", Director>,
      engine::di::Id<"InGame/AdButtonAppearTimeline", Director>, IInGameAsyncActionAllowedService,
      Animations::IAnimationRewardsController>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowInGameAd>,
                                            Common::IObservable<InGameRewardedAdDisplayStatus>>;

  // The parameters follow the order of the Inject list. The three directors share one type, so
  // swapping two of them would still compile and play the wrong timeline. The first two arguments
  // may be null: the controller then keeps its built-in values, 25 coins and minimum level 1.
  AdsButtonBinding(std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> configReady,
                   std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                   std::shared_ptr<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>> results,
                   std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                   std::shared_ptr<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController> ready,
                   std::shared_ptr<::Transitions::ICurrentMenuStateController> menus, std::shared_ptr<LastPlayed> lastPlayed,
                   std::shared_ptr<::Transitions::IGameCompletedStream<LevelConfigData, float>> gameCompleted,
                   const std::shared_ptr<Common::Component::Runtime::IButton>& button, const std::shared_ptr<Director>& bump,
                   const std::shared_ptr<Director>& disappear, const std::shared_ptr<Director>& appear,
                   std::shared_ptr<IInGameAsyncActionAllowedService> actionAllowed,
                   std::shared_ptr<Animations::IAnimationRewardsController> animations);

  void Initialize() override;
  void Dispose() override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowInGameAd> observer) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<InGameRewardedAdDisplayStatus> observer) override;

  // The reference is valid as long as this binding lives; the constructor has already made the
  // controller.
  const AdsButtonController& Controller() const { return *controller; }

 private:
  // Defined in the source file. A shared_ptr can hold the incomplete type here because its deleter
  // is fixed where the object is made.
  struct Timelines;
  // Declared before the controller and so destroyed after it, which the plain pointers in the
  // controller's callbacks depend on.
  std::shared_ptr<Timelines> timelines;
  std::shared_ptr<AdsButtonController> controller;
  // Each running reward animation takes its own share of this pointer.
  std::shared_ptr<Animations::IAnimationRewardsController> animations;
  // Holds the subscriptions to the ends of the appear and disappear timelines.
  engine::rx::CompositeDisposable listening;
};

}  // namespace Lettora::Scripts::Runtime::Proto
