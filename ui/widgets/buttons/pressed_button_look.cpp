#include "ui/widgets/buttons/pressed_button_look.h"

#include "engine/scene/event_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/selectable.h"
#include "engine/scene/transform.h"

namespace Common::Component {

void PressedButtonLook::LateUpdate() {
  engine::scene::GameObject* pressed = GetScene().Manager().GetEventSystem().CurrentSelected();
  if (pressed) {
    const auto* button = pressed->GetComponent<engine::scene::Button>();
    const bool down = button && button->IsPressed() && button->IsInteractable() && pressed->ActiveInHierarchy();
    if (!down) pressed = nullptr;
  }
  if (pressed != held_.Get()) {
    Release();
    if (pressed) {
      held_ = pressed;
      restScale_ = pressed->GetTransform().LocalScale();
    }
  }
  if (auto* held = held_.Get()) held->GetTransform().SetLocalScale(restScale_ * pressedScale);
}

void PressedButtonLook::OnDisable() { Release(); }

void PressedButtonLook::Release() {
  if (auto* held = held_.Get()) held->GetTransform().SetLocalScale(restScale_);
  held_ = nullptr;
}

}  // namespace Common::Component
