#pragma once
/// The privacy popup's view: the consent toggle's button (whose clicks flip
/// the stored consent), its two state texts and its knob, the popup's back
/// button and the button that opens the privacy web page.

#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"

namespace Lettora::Scripts::Runtime::Popups {

class PrivacyPolicyPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Button> ToggleButton;
  engine::scene::Ref<engine::scene::Text> ToggleOffText;
  engine::scene::Ref<engine::scene::Text> ToggleOnText;
  engine::scene::Ref<engine::scene::RectTransform> ToggleKnobRoot;
  engine::scene::Ref<engine::scene::Image> ToggleGdrKnobImage;
  engine::scene::Ref<engine::scene::Button> BackButton;
  engine::scene::Ref<engine::scene::Button> OpenPageButton;
};

}  // namespace Lettora::Scripts::Runtime::Popups
