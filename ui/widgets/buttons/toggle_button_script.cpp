#include "ui/widgets/buttons/toggle_button_script.h"

#include "engine/tasks/observable_await.h"
#include "foundations/result/argument_errors.h"

namespace Common::UI {

namespace {

engine::scene::Button& Required(const engine::scene::Ref<engine::scene::Button>& button) {
  engine::scene::Button* target = button.Get();
  if (target == nullptr) throw Brovik::Common::NullReferenceException();
  return *target;
}

}  // namespace

engine::rx::Observable<engine::rx::Unit> ToggleButtonScript::OnClickAsObservable() { return Required(MainButton).OnClick(); }

engine::rx::Observable<engine::rx::Unit> ToggleButtonScript::OnClickStartedAsObservable() {
  return Required(MainButton).OnClick();
}

void ToggleButtonScript::SetInteractable(bool value) { Required(MainButton).SetEnabled(value); }

engine::tasks::Task<> ToggleButtonScript::OnClickAsync(engine::tasks::CancellationToken token) {
  co_await engine::tasks::FirstValue(OnClickAsObservable(), std::move(token));
}

void ToggleButtonScript::SetNewStatus(bool enable) {
  currentState = enable;
  if (IsActiveAndEnabled()) Apply(enable);
}

void ToggleButtonScript::SetOn() { Apply(true); }
void ToggleButtonScript::SetOff() { Apply(false); }

void ToggleButtonScript::OnEnable() { Apply(currentState); }

void ToggleButtonScript::Apply(bool on) {
  if (auto* knob = buttonTransform.Get()) {
    const float x = on ? mainSize / 2 - buttonSize / 2 : buttonSize / 2 - mainSize / 2;
    knob->SetAnchoredPosition({x, knob->AnchoredPosition().y});
  }
  if (auto* background = backgroundOn.Get()) background->SetAlpha(on ? 1.f : 0.f);
  if (auto* background = backgroundOff.Get()) background->SetAlpha(on ? 0.f : 1.f);
  if (auto* image = buttonImage.Get()) image->SetColor(on ? onButtonColor : offButtonColor);
  currentState = on;
}

}  // namespace Common::UI
