#pragma once
/// The reward layer's scene objects: the grey background, the ribbon, the
/// button row, one root and timeline per kind, the timeline signals, the
/// layer's own buttons, and the builder that makes the layer with placeholder
/// timelines.

#include <array>
#include <memory>
#include <string>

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
#include "meta/rewards/animation_type.h"

namespace Lettora::Scripts::Runtime::Animations {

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
  engine::scene::PlayableDirector* playableSubTrackSolo = nullptr;
};

/// The scene id the layer binds its exposer under.
inline constexpr const char* kAnimationRewardsExposerId = "AnimationRewards/Exposer";

/// The objects of the built layer that its look dresses.
struct AnimationRewardsLayerObjects {
  AnimationRewardsExposer* exposer = nullptr;
  RewardLayerButton* profileButton = nullptr;
  /// Where the coin flights land: the layer's coin counter.
  engine::scene::GameObject* coinCounter = nullptr;
};

/// How the placeholder timelines look.
struct AnimationRewardsLayerLook {
  /// Each timeline's length before the layer's 1.3 speed.
  double seconds = 2.0;
  /// With both, the coin kinds fly eight staggered coins to the coin counter.
  engine::scene::Camera* camera = nullptr;
  std::shared_ptr<const engine::scene::Prefab> coinIcon{};
};

/// Builds the hidden layer under `parent` (a full-screen canvas object) with
/// timelines that send the coin, flash-sale, bonus and sound signals, and
/// binds the exposer. Roots and canvas groups start hidden, at alpha 0.
AnimationRewardsLayerObjects BuildAnimationRewardsLayer(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                                        const AnimationRewardsLayerLook& look = {});

}  // namespace Lettora::Scripts::Runtime::Animations
