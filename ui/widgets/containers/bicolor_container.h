#pragma once
/// A bicolor container: a body with a top band of another colour and a shadow
/// under the body; the richer form adds a title and an icon in the band. The
/// exposers give controllers its parts; callers reach the icon, root, shadow
/// and base container through the fields directly.

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"

namespace Multi::Ui::Components::Exposers {

class SimpleBicolorContainerExposer : public engine::scene::Behaviour {
 public:
  /// The top band's colour.
  void SetTopBackgroundColor(engine::core::Color color);

  engine::scene::Ref<engine::scene::RectTransform> Root;
  engine::scene::Ref<engine::scene::Image> TopBackgroundImage;
  engine::scene::Ref<engine::scene::Image> ContainerBackgroundShadowImage;
};

class BicolorContainerWithTextAndIconExposer : public engine::scene::Behaviour {
 public:
  /// Written unchanged: callers pass localised text.
  void SetTopTitle(const std::string& text);

  engine::scene::Ref<SimpleBicolorContainerExposer> BaseBicolorContainer;
  engine::scene::Ref<engine::scene::Text> TopTitleText;
  engine::scene::Ref<engine::scene::Image> TopIcon;
};

}  // namespace Multi::Ui::Components::Exposers
