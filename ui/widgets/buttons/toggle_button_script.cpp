/*
 * Turns an on/off state into a full set of visual targets and shows it either at once or through a
 * tween sequence. LookOf computes the targets for both ways, so a jump and an animation end on the
 * same picture. The stored state is updated by either way, and enabling the component shows it
 * again at the end of the frame. Clicks are only passed on from the main button and never touch
 * the state.
 */
#include "ui/widgets/buttons/toggle_button_script.h"

#include "engine/scene/tween_link.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "foundations/result/argument_errors.h"

namespace Common::UI {

namespace {

// The click methods cannot work without the button, so an unset reference throws; the visual parts
// further down are skipped when null.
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
  if (IsActiveAndEnabled()) {
    Animate(enable);
  } else {
    currentState = enable;
  }
}

void ToggleButtonScript::SetOn() { Apply(true); }
void ToggleButtonScript::SetOff() { Apply(false); }

void ToggleButtonScript::OnEnable() { ApplyAtEndOfFrame(DestroyToken()).Forget(); }

void ToggleButtonScript::OnDestroy() {
  if (currentSequence) currentSequence->Kill();
}

engine::tasks::Task<> ToggleButtonScript::ApplyAtEndOfFrame(engine::tasks::CancellationToken token) {
  co_await engine::tasks::WaitForEndOfFrame(token);
  // The state is read after the wait, so a change stored between enabling and the frame's end is
  // the one shown.
  Apply(currentState);
}

ToggleButtonScript::Look ToggleButtonScript::LookOf(bool on) const {
  using engine::scene::HorizontalAlignment;
  // The track's centre is x = 0: a 200 track and a 50 knob give 100 - 25 = 75 when on, and -75
  // when off.
  if (on) return {mainSize / 2 - buttonSize / 2, 1, onButtonColor, onTextColor, &onText, HorizontalAlignment::Left};
  return {buttonSize / 2 - mainSize / 2, 0, offButtonColor, offTextColor, &offText, HorizontalAlignment::Right};
}

void ToggleButtonScript::ShowLabel(const Look& look, float alpha) {
  auto* label = text.Get();
  if (label == nullptr) return;
  // Without a localisation manager the key itself is shown.
  label->SetText(localizationManager ? localizationManager->Get(*look.label) : *look.label);
  label->SetAlignment(look.alignment, engine::scene::VerticalAlignment::Middle);
  engine::core::Color color = look.textColor;
  color.a = alpha;
  label->SetColor(color);
}

void ToggleButtonScript::Apply(bool on) {
  const Look look = LookOf(on);
  if (auto* knob = buttonTransform.Get()) knob->SetAnchoredPosition({look.knobX, knob->AnchoredPosition().y});
  if (auto* background = backgroundOn.Get()) background->SetAlpha(look.onAlpha);
  if (auto* background = backgroundOff.Get()) background->SetAlpha(1 - look.onAlpha);
  if (auto* image = buttonImage.Get()) image->SetColor(look.knobColor);
  // Only the alpha changes here; the old text stays in place, unseen.
  if (look.label->empty()) {
    if (auto* label = text.Get()) label->SetAlpha(0);
  } else {
    ShowLabel(look, 1);
  }
  currentState = on;
}

void ToggleButtonScript::Animate(bool on) {
  currentState = on;
  // The old sequence must go first, or two would drive the same parts; the new tweens then start
  // from where it stopped.
  if (currentSequence) {
    currentSequence->Kill();
    currentSequence.reset();
  }
  if (tweens == nullptr) {
    Apply(on);
    return;
  }
  namespace tw = engine::tween;
  const Look look = LookOf(on);
  const double duration = animationDuration;
  tw::TweenManager& m = *tweens;
  tw::Sequence sequence = m.CreateSequence();
  if (auto* background = backgroundOn.Get()) sequence.Insert(0, tw::Fade(m, *background, look.onAlpha, duration));
  if (auto* background = backgroundOff.Get()) sequence.Insert(0, tw::Fade(m, *background, 1 - look.onAlpha, duration));
  if (auto* image = buttonImage.Get()) sequence.Insert(0, tw::ColorTo(m, *image, look.knobColor, duration));
  if (auto* knob = buttonTransform.Get()) sequence.Insert(0, tw::AnchorPosX(m, *knob, look.knobX, duration));
  if (auto* label = text.Get()) {
    sequence.Insert(0, tw::Fade(m, *label, 0.f, duration / 2));
    if (!look.label->empty()) {
      // Text, side and colour are swapped at alpha 0, between the two fades, so the change is not
      // seen. With 0.5 seconds this falls at 0.25.
      sequence.InsertCallback(duration / 2, [this, on] { ShowLabel(LookOf(on), 0); });
      sequence.Insert(duration / 2, tw::Fade(m, *label, 1.f, duration / 2));
      sequence.InsertCallback(duration, [this] {
        if (auto* shown = text.Get()) shown->SetAlpha(1);
        currentSequence.reset();
      });
    }
  }
  currentSequence = engine::scene::LinkTo(sequence, *this);
}

}  // namespace Common::UI
