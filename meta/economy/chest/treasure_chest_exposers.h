#pragma once
/// The chest's scene parts: the chest beside the grid and the two tooltip zones.

#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/particles.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"

namespace engine::scene {
class Camera;
}

namespace Lettora::Scripts::Runtime::TreasureChest {

/// The chest on the game screen, with the layer its flying coins cross.
class InGameTreasureChestExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Button> Button;
  engine::scene::Ref<engine::scene::Text> Amount;
  engine::scene::Ref<engine::scene::GameObject> OpenedChestImage;
  engine::scene::Ref<engine::scene::GameObject> OpenedFullChestImage;
  engine::scene::Ref<engine::scene::RectTransform> CoinAnimationEndPosition;
  engine::scene::Ref<engine::scene::PlayableDirector> OpenChestTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> CloseChestTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> CoinArrivedInChestTimeline;
  engine::scene::Ref<engine::scene::ParticleSystem> CoinRejectedParticleSystem;
  /// "Foreground/TreasureCoinsContainer" and the cameras the flight converts through.
  engine::scene::Ref<engine::scene::RectTransform> CoinsContainer;
  const engine::scene::Camera* ForegroundCamera = nullptr;
  const engine::scene::Camera* BonusRackCamera = nullptr;
};

/// A tooltip zone: its text, the close button and, on the second zone, the key's buy button.
class TreasureChestTooltipZoneExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::GameObject> Root;
  engine::scene::Ref<engine::scene::GameObject> BackgroundRoot;
  engine::scene::Ref<engine::scene::Text> Text;
  engine::scene::Ref<engine::scene::Button> Button;
  engine::scene::Ref<engine::scene::Button> SecondButton;
  engine::scene::Ref<engine::scene::Text> SecondButtonText;
};

}  // namespace Lettora::Scripts::Runtime::TreasureChest
