#pragma once
/// The scene parts of the shop icon above every menu: its fading group and
/// its button.

#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/selectable.h"

namespace Lettora::Scripts::Runtime::Foreground {

class ForegroundShopIconExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::CanvasGroup> Group;
  engine::scene::Ref<engine::scene::Button> Button;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
