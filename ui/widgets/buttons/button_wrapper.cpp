/*
 * Passes a plain engine button's click on as both the start and the click, looking the button up
 * at each call, so an unset reference throws there instead of at construction. The vibration
 * script works apart from the wrapper: it takes the button from its own object in Start and
 * listens until OnDestroy.
 */
#include "ui/widgets/buttons/button_wrapper.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/tasks/observable_await.h"
#include "foundations/result/argument_errors.h"

namespace Common::Component::Runtime {

namespace {

engine::scene::Button& Required(const engine::scene::Ref<engine::scene::Button>& button) {
  engine::scene::Button* target = button.Get();
  if (target == nullptr) throw Brovik::Common::NullReferenceException();
  return *target;
}

}  // namespace

engine::rx::Observable<engine::rx::Unit> ButtonWrapper::OnClickAsObservable() { return Required(Button).OnClick(); }

engine::rx::Observable<engine::rx::Unit> ButtonWrapper::OnClickStartedAsObservable() {
  return Required(Button).OnClick();
}

void ButtonWrapper::SetInteractable(bool value) { Required(Button).SetInteractable(value); }

engine::tasks::Task<> ButtonWrapper::OnClickAsync(engine::tasks::CancellationToken token) {
  co_await engine::tasks::FirstValue(OnClickAsObservable(), std::move(token));
}

void VibrateSelectionButtonScript::Start() {
  auto* button = GetComponent<engine::scene::Button>();
  if (button == nullptr) throw Brovik::Common::NullReferenceException();
  clickSubscription_ = button->OnClick().Subscribe([this](const engine::rx::Unit&) {
    hapticSelectionVibrationSetter->Vibrate();
  });
}

// The click handler holds a bare this, so the subscription must not outlive the script.
void VibrateSelectionButtonScript::OnDestroy() { clickSubscription_.Dispose(); }

}  // namespace Common::Component::Runtime
