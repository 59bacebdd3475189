#pragma once
/// The reward layer's scene objects: the grey background, the ribbon, the
/// button row, one root and timeline per kind, the timeline signals, the
/// layer's own buttons, and the builder that makes the layer with placeholder
/// timelines.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "meta/rewards/animation_rewards_button.h"
#include "ui/widgets/timeline/element_tracks.h"
#include "meta/rewards/animation_type.h"

namespace Lettora::Scripts::Runtime::Animations {

namespace Timeline {
class NotificationReceiver;
class ElemTranslationAcrossScreenConfig;
}

/// One kind's objects; a kind without a badge or coin container leaves them null.
struct RewardKindObjects {
  engine::scene::GameObject* root = nullptr;
  engine::scene::PlayableDirector* playable = nullptr;
  engine::scene::GameObject* percent = nullptr;
  engine::scene::Transform* animationContainer = nullptr;
  engine::scene::Transform* startContainer = nullptr;
};

/// A button of the layer: shown by SetActive, its count badge and discount
/// badge played by their own timelines when present.
class RewardLayerButton final : public engine::scene::Behaviour, public AnimationRewards::IAnimationRewardsButton {
 public:
  void PlayDiscountTimeline() override;
  void PlayUpdateTimeline() override;
  void SetActive(bool active) override;

  engine::scene::PlayableDirector* discountTimeline = nullptr;
  engine::scene::PlayableDirector* updateTimeline = nullptr;
  /// What the look dresses: the button's own object, or for a bonus button a child standing where the
  /// bundle's flights land (their end offsets are in the button's units, below and beside its centre).
  engine::scene::GameObject* face = nullptr;
};

/// One avatar picture of the multiple-avatar kind: it flies from the layer's
/// start point to its place in the layout, then to the profile button.
class AnimationRewardAvatarPartExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Image* avatarImg = nullptr;
  engine::scene::Transform* containerTransform = nullptr;
  ::Animation::Runtime::Scripts::Timeline::Configs::ElemTranslationConfig* elemTranslationStart = nullptr;
  ::Animation::Runtime::Scripts::Timeline::Configs::ElemTranslationConfig* elemTranslationEnd = nullptr;
  engine::scene::PlayableDirector* playableDirector = nullptr;
};

/// One reward slot of the bundle: where its object is placed, the amount it shows and its flight to the
/// layer's button of its bonus.
struct AnimationRewardBundleRewardSingleConfigExposer {
  engine::scene::GameObject* RewardContainerRoot = nullptr;
  engine::scene::Transform* ContainerProgReward = nullptr;
  engine::scene::Text* RewardAmountText = nullptr;
  Timeline::ElemTranslationAcrossScreenConfig* RewardElemTranslationAcrossScreenConfig = nullptr;
};

/// The bundle's box: its base, its lid (a parent per look), its coin pile and its slots.
struct AnimationRewardBundleExposer {
  engine::scene::GameObject* BundlePivotRoot = nullptr;
  /// Indexed by look (None left empty).
  std::array<engine::scene::GameObject*, 7> PivotCouvercleRoots{};
  engine::scene::Transform* ContainerProgPiece = nullptr;
  engine::scene::Transform* StartPositionCoins = nullptr;
  engine::scene::Text* CoinAmountText = nullptr;
  Timeline::ElemTranslationAcrossScreenConfig* CoinsElemTranslationAcrossScreenConfig = nullptr;
  /// Where the bonuses fly from, by their number.
  engine::scene::RectTransform *StartPositionReward1OneReward = nullptr, *StartPositionReward1TwoRewards = nullptr,
                               *StartPositionReward2TwoRewards = nullptr, *StartPositionReward1ThreeRewards = nullptr,
                               *StartPositionReward2ThreeRewards = nullptr, *StartPositionReward3ThreeRewards = nullptr;
  std::vector<AnimationRewardBundleRewardSingleConfigExposer> SingleRewardConfigs;
};

class AnimationRewardsExposer final : public engine::scene::Behaviour {
 public:
  using Button = AnimationRewards::IAnimationRewardsButton;
  static constexpr int kKindCount = 21;

  RewardKindObjects& Kind(Entities::AnimationType type) { return kinds.at(static_cast<size_t>(type)); }

  engine::scene::CanvasGroup* canvasAnimationGrayBack = nullptr;
  engine::scene::SignalReceiver* signalReceiver = nullptr;
  std::shared_ptr<const engine::scene::SignalAsset> coinsSignal, flashSalesSignal, bonusSignal, soundOpenBoxSignal,
      soundRevealRewardSignal, soundGainAvatarSignal;
  engine::scene::CanvasGroup* canvasRibbon = nullptr;
  engine::scene::CanvasGroup* canvasButton = nullptr;
  engine::scene::Text* textRibbonRewards = nullptr;
  engine::scene::Text* textRewardsInfo = nullptr;
  Button* inGameShuffle = nullptr;
  Button* inGameHint = nullptr;
  Button* inGameReveal = nullptr;
  Button* tripleStars = nullptr;
  Button* bonusWords = nullptr;
  Button* splashProfileButton = nullptr;

  /// Indexed by kind; the single-avatar kinds share one root, the bundle has its own.
  std::array<RewardKindObjects, kKindCount> kinds{};

  // The single-avatar kinds.
  engine::scene::GameObject* rootAvatarSolo = nullptr;
  engine::scene::Transform* avatarSingleContainer = nullptr;
  engine::scene::Transform* avatarSingleStartPoint = nullptr;
  engine::scene::Image* avatarImgSolo = nullptr;
  engine::scene::SpriteRef avatarFallbackSprite;
  /// The packaged picture loaded into avatarFallbackSprite the first time a picture fails, when the scene set none.
  std::string avatarFallbackAddress;
  engine::scene::PlayableDirector* playableSubTrackSolo = nullptr;

  // The multiple-avatar kind: part views made from the template as needed, kept for later animations.
  engine::scene::GameObject* rootAvatarDuo = nullptr;
  engine::scene::Transform* avatarContainer = nullptr;
  engine::scene::Transform* avatarStartPoint = nullptr;
  std::shared_ptr<const engine::scene::Prefab> avatarPartExposerTemplate;
  std::vector<AnimationRewardAvatarPartExposer*> avatarPartExposerList;
  std::array<engine::scene::Transform*, 6> avatarPartStartPositions{};
  engine::scene::Transform* avatarPartEndPosition = nullptr;

  // The bundle.
  AnimationRewardBundleExposer BundleExposer;
  engine::scene::PlayableDirector* OpenBundleTimeline = nullptr;
  engine::scene::PlayableDirector* CloseBundleTimeline = nullptr;
  engine::scene::PlayableDirector* CoinsRewardBundleTimeline = nullptr;
  /// One, two and three rewards.
  std::array<engine::scene::PlayableDirector*, 3> RewardsBundleTimelines{};
};

/// The counter the coins land in: it swells a little at each arriving coin's
/// bump and settles back, so a stream of coins reads as coins counted in.
class RewardCounterBump final : public engine::scene::Behaviour {
 public:
  static constexpr float kSwell = 0.2f;
  static constexpr float kSeconds = 0.2f;
  RewardCounterBump() { ReceiveUpdates(kUpdate); }
  void Bump() { left_ = kSeconds; }
  /// Bumps at each notification of the receiver, for the counter's life.
  void Follow(const Timeline::NotificationReceiver& arrivals);
  /// How far through its swell the counter is: 0 at rest, 1 at its largest.
  float Swell() const { return left_ / kSeconds; }

 protected:
  void Update() override;
  void OnDestroy() override { following_.Dispose(); }

 private:
  float left_ = 0;
  engine::rx::CompositeDisposable following_;
};

/// The scene id the layer binds its exposer under.
inline constexpr const char* kAnimationRewardsExposerId = "AnimationRewards/Exposer";

/// The objects of the built layer that its look dresses.
struct AnimationRewardsLayerObjects {
  AnimationRewardsExposer* exposer = nullptr;
  RewardLayerButton* profileButton = nullptr;
  /// Where the coin flights land: the layer's coin counter.
  engine::scene::GameObject* coinCounter = nullptr;
  /// Its bump; null when the layer has no flights.
  RewardCounterBump* counterBump = nullptr;
};

/// How the placeholder timelines look.
struct AnimationRewardsLayerLook {
  /// Each timeline's length before the layer's 1.3 speed.
  double seconds = 2.0;
  /// With both, the coin kinds fly eight staggered coins to the coin counter.
  /// The camera need not draw the layer: the flight goes to the screen and back
  /// through it, which on one camera leaves the layer's own points where they are.
  engine::scene::Camera* camera = nullptr;
  std::shared_ptr<const engine::scene::Prefab> coinIcon{};
};

/// Builds the hidden layer under `parent` (a full-screen canvas object) with
/// timelines that send the coin, flash-sale, bonus and sound signals, and
/// binds the exposer. Roots and canvas groups start hidden, at alpha 0.
AnimationRewardsLayerObjects BuildAnimationRewardsLayer(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                                        const AnimationRewardsLayerLook& look = {});

}  // namespace Lettora::Scripts::Runtime::Animations
