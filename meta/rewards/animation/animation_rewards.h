#pragma once
/// The full-screen reward animation: each request sets up its kind, fades the
/// grey background in over 0.5 s, publishes (OnGoing, Source, Type), plays the
/// kind with its ribbon and button row fading in after 1 s, fades everything
/// out, resets the layer and publishes OnGoing false. Every timeline plays at
/// 1.3 and, cancelled, is shown at its end; a cancelled or failed animation
/// also resets the layer and the status, so no screen stays greyed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/rewards/animation/animation_rewards_exposer.h"
#include "meta/rewards/animation/animation_reward_kinds.h"
#include "meta/rewards/animation/animation_rewards_neighbours.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/localisation/localization_manager.h"
#include "platform/sound/audio_signals_exposer.h"
#include "shared/addressables/addressable_loader.h"

namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::Animations {

using SpriteLoader = Brovik::Common::Addressables::AddressableLoader<engine::scene::SpriteRef>;
using ObjectLoader = Brovik::Common::Addressables::AddressableLoader<std::shared_ptr<const engine::scene::Prefab>>;
class AnimationPositionTuple;

/// What a kind's setup hands to the sequence.
struct RewardAnimationSetup {
  engine::scene::GameObject* root = nullptr;
  std::function<engine::tasks::Task<>(engine::tasks::CancellationToken)> play;
  bool showRibbon = false;
  std::optional<std::vector<AnimationRewards::IAnimationRewardsButton*>> buttons;
};

class AnimationRewardsController final : public Common::AbstractController, public IAnimationRewardsController {
 public:
  /// The neighbours after `spriteLoader` may be missing: each absent one leaves out what it gives.
  struct Dependencies {
    engine::di::Id<"AnimationRewards/Exposer", AnimationRewardsExposer> exposer;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currencies;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    engine::di::Id<"AnimationRewardsAvatarLoader", SpriteLoader> spriteLoader;
    engine::di::Id<"AnimationRewardsObjectLoader", ObjectLoader> objectLoader;
    engine::di::Optional<IAnimationRewardReader> rewards;
    engine::di::Optional<ITimedDiscountTexts> discountTexts;
    engine::di::Optional<IDailyPuzzleTimerDuration> dailyPuzzleTimer;
    engine::di::Optional<engine::di::Id<"Game/AudioSignals", Audio::AudioSignalsExposer>> sounds;
    /// The camera the bundle's flights are seen through, start and end alike.
    engine::di::Optional<engine::di::Id<"Foreground/Camera", engine::scene::Camera>> foregroundCamera;
  };
  using Interfaces = engine::di::Interfaces<IAnimationRewardsController>;

  static constexpr float GrayBackAnimationDuration = 0.5f;
  static constexpr float RibbonIntervalShow = 1;
  static constexpr float RibbonAnimationDuration = 1;
  static constexpr float ButtonIntervalShow = 1;
  static constexpr float ButtonAnimationDuration = 1;
  static constexpr double TimelineSpeed = 1.3;
  static constexpr const char* DiscountTrackName = "50_Pourcents";
  static constexpr const char* StopAds_Ads = "ADS";
  static constexpr const char* StopAds_Pub = "PUB";
  static constexpr const char* FX_Silver_TrackName = "FX_silver";
  static constexpr const char* FX_Gold_TrackName = "FX_gold";

  explicit AnimationRewardsController(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  void PlayRewardAnimation(AnimationRewardConfig givenConfig, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> WaitForRewardAnimation(AnimationRewardConfig givenConfig,
                                               engine::tasks::CancellationToken token) override;
  Entities::AnimationType GetGiftTypeFromCurrencyType(Currencies::CurrencyType type) const override;
  Entities::AnimationType GetNoGiftAnimationFromCurrencyType(Currencies::CurrencyType type) const override;
  Entities::AnimationType GetGiftAnimationFromTimedDiscountType(TimedDiscountType type) const override;
  const engine::rx::IReadOnlyReactiveProperty<AnimationRewardsStatus>& Status() const override { return status_; }
  engine::rx::Observable<AnimationRewardsStartCoinsIncrement> StartCoinsIncrement() const override {
    return coinsIncrement_.AsObservable();
  }
  engine::rx::Observable<AnimationRewardsShowFlashSalesIcon> ShowFlashSalesIcon() const override {
    return flashSalesIcon_.AsObservable();
  }

  /// The per-kind setup step; only the sequence calls it (public for its tests).
  engine::tasks::Task<RewardAnimationSetup> SetRewardAnimationConfig(const AnimationRewardConfig& givenConfig,
                                                                    engine::tasks::CancellationToken token);
  /// Plays the timeline at TimelineSpeed, shown at its end when cancelled; nothing without one.
  static engine::tasks::Task<> PlayTimelineOf(engine::scene::PlayableDirector* director,
                                              engine::tasks::CancellationToken token);
  /// Hides every kind root and layer button and lets go of loaded pictures.
  void ResetAllRewardsAnimations();

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> RunAnimation(AnimationRewardConfig config, engine::tasks::CancellationToken token);
  engine::tasks::Task<> Fade(engine::scene::CanvasGroup& group, bool fadeIn, float seconds,
                             engine::tasks::CancellationToken token);
  engine::tasks::Task<> FadeAfter(engine::scene::CanvasGroup& group, float wait, float seconds,
                                  engine::tasks::CancellationToken token);
  std::function<engine::tasks::Task<>(engine::tasks::CancellationToken)> PlayTimeline(
      engine::scene::PlayableDirector* director);
  engine::tasks::Task<> LoadSpriteToRendererTask(std::string address, engine::scene::Image& view,
                                                 engine::tasks::CancellationToken token);
  /// Places a copy of the object at `address` under `parent`, destroyed at the reset; nothing when it fails to load.
  engine::tasks::Task<> LoadAndPlaceObject(std::string address, engine::scene::GameObject& parent,
                                           engine::tasks::CancellationToken token);
  engine::tasks::Task<RewardAnimationSetup> SetAvatarPartAnimation(const AnimationPositionTuple& positions,
                                                                   engine::core::Vector3 scale,
                                                                   std::vector<std::string> addresses,
                                                                   engine::tasks::CancellationToken token);
  engine::tasks::Task<RewardAnimationSetup> SetBundleAnimation(const AnimationRewardConfig& config,
                                                               engine::tasks::CancellationToken token);
  /// Opens the box (the coins from `coinStart` s when there is a coin pile), shows the bonuses and closes it.
  engine::tasks::Task<> PlayBundle(engine::scene::PlayableDirector* open, engine::scene::PlayableDirector* close,
                                   engine::scene::PlayableDirector* coinPile, double coinStart,
                                   std::vector<ShownCurrency> rewards, engine::tasks::CancellationToken token);
  /// The slots' amounts and flights and the play of the timeline for their number; nothing without a bonus.
  engine::tasks::Task<> SetAndGetBundleRewardAnimation(std::vector<ShownCurrency> rewards,
                                                       engine::tasks::CancellationToken token);
  /// Slot `index` shows `reward` and flies from `startPoint` to the layer's button of the reward, `endOffset` from
  /// its centre; std::runtime_error when the layer has no such slot.
  void ResetPositionsAndRewardAmount(size_t index, const ShownCurrency& reward, engine::scene::RectTransform* startPoint,
                                     engine::core::Vector2 endOffset);
  /// The layer's button a bonus flies to; std::out_of_range for a currency that is no bonus.
  AnimationRewards::IAnimationRewardsButton* GetButtonForReward(Currencies::CurrencyType type) const;
  void SetElemTranslateCameras();
  void FinishShowing();

  // Texts of the kinds.
  ShownCurrency FirstCurrency(const AnimationRewardConfig& config) const;
  int32_t FirstDiscountMinutes(const AnimationRewardConfig& config) const;
  void SetBonusTexts(const AnimationRewardConfig& config, TimedDiscountType discount, Currencies::CurrencyType currency,
                     const char* key, engine::scene::GameObject* badge);
  void SetCoinTexts(const AnimationRewardConfig& config);
  void SetDiscountTexts(TimedDiscountType type, int32_t minutes);
  std::string CurrencyName(Currencies::CurrencyType type) const;
  bool IsStopAdsPubAnimation() const;

  Dependencies deps_;
  AnimationRewardConfig currentConfig_;
  std::optional<std::vector<AnimationRewards::IAnimationRewardsButton*>> currentButtons_;
  engine::rx::ReactiveProperty<AnimationRewardsStatus> status_;
  engine::rx::Subject<AnimationRewardsStartCoinsIncrement> coinsIncrement_;
  engine::rx::Subject<AnimationRewardsShowFlashSalesIcon> flashSalesIcon_;
  bool playing_ = false;
  std::vector<engine::scene::Ref<engine::scene::GameObject>> placed_;
};

}  // namespace Lettora::Scripts::Runtime::Animations
