#pragma once
/// PressedButtonLook: one per scene, it makes every button show its press.
/// While the pointer holds an interactable button down, that button is drawn
/// a little smaller (its own scale times `pressedScale`, about its pivot);
/// on the release, or when the
/// pointer leaves for a drag or the button goes inactive, it returns to how
/// it was. The click itself is untouched: the buttons' feedback animators
/// still report it.
///
/// | frame | pointer                 | the button                                   |
/// |-------|-------------------------|----------------------------------------------|
/// | N     | down over a button      | (after the frame's update) scale × 0.92      |
/// | N+k   | still down              | kept so; a scale its own animation sets      |
/// |       |                         | meanwhile becomes its rest, drawn × 0.92     |
/// | N+m   | up, or the button gone  | its rest scale (unless something else set    |
/// |       |                         | its scale since this look last did)          |

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Common::Component {

class PressedButtonLook : public engine::scene::Behaviour {
 public:
  PressedButtonLook() { ReceiveUpdates(kLateUpdate); }

  float pressedScale = 0.92f;

  /// The button drawn pressed now; null when none.
  engine::scene::GameObject* Held() const { return held_.Get(); }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Release();

  engine::scene::Ref<engine::scene::GameObject> held_;
  engine::core::Vector3 restScale_{1, 1, 1};
  /// The scale this look last gave the held button.
  engine::core::Vector3 applied_{1, 1, 1};
};

}  // namespace Common::Component
