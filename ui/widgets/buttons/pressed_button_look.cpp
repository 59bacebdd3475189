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
      applied_ = restScale_ * pressedScale;
    }
  }
  auto* held = held_.Get();
  if (!held) return;
  // Something else (an animation of the button's own) set its scale meanwhile: that is its scale at rest now.
  const engine::core::Vector3 now = held->GetTransform().LocalScale();
  if (now != applied_) {
    restScale_ = now;
    applied_ = now * pressedScale;
  }
  held->GetTransform().SetLocalScale(applied_);
}

void PressedButtonLook::OnDisable() { Release(); }

void PressedButtonLook::Release() {
  // Only the scale this look set is undone; one set by someone else since stays theirs.
  if (auto* held = held_.Get(); held && held->GetTransform().LocalScale() == applied_) {
    held->GetTransform().SetLocalScale(restScale_);
  }
  held_ = nullptr;
}

}  // namespace Common::Component
