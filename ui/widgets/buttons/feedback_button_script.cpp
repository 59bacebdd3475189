/*
 * Turns an engine click into feedback and reports the logical click from the animator's side.
 * Start hooks the engine button to OnEngineClick, which sets the trigger, plays the sound and asks
 * for the vibration. Both observables come from the dispatcher's state-entry subjects, so the
 * receiver and the dispatcher have to serve the same animator for a click to arrive. Construct
 * must have supplied the streams before the first click that vibrates.
 */
#include "ui/widgets/buttons/feedback_button_script.h"

#include <string>
#include <utility>

#include "engine/tasks/observable_await.h"
#include "foundations/result/argument_errors.h"

namespace Common::Component {

namespace {

// For references the button can't work without; the click sound is optional and is checked where
// it is played.
template <class T>
T& Required(const engine::scene::Ref<T>& ref) {
  T* target = ref.Get();
  if (target == nullptr) throw Brovik::Common::NullReferenceException();
  return *target;
}

}  // namespace

void FeedbackButtonScript::Construct(
    std::shared_ptr<Common::Vibrations::Runtime::IHapticFailureVibrationStream> failure,
    std::shared_ptr<Common::Vibrations::Runtime::IHapticSelectionVibrationStream> selection,
    std::shared_ptr<Common::Vibrations::Runtime::IHapticSuccessVibrationStream> success,
    std::shared_ptr<Common::Vibrations::Runtime::IHapticWarningVibrationStream> warning,
    std::shared_ptr<Common::Vibrations::Runtime::ISimpleHeavyVibrationStream> heavy,
    std::shared_ptr<Common::Vibrations::Runtime::ISimpleLightVibrationStream> light,
    std::shared_ptr<Common::Vibrations::Runtime::ISimpleMediumVibrationStream> medium) {
  hapticFailureVibrationStream = std::move(failure);
  hapticSelectionVibrationStream = std::move(selection);
  hapticSuccessVibrationStream = std::move(success);
  hapticWarningVibrationStream = std::move(warning);
  simpleHeavyVibrationStream = std::move(heavy);
  simpleLightVibrationStream = std::move(light);
  simpleMediumVibrationStream = std::move(medium);
}

engine::rx::Observable<engine::rx::Unit> FeedbackButtonScript::OnClickAsObservable() {
  return Required(Dispatcher).BaseLayerDummyFeedbackPressedOverEnterSubject.AsObservable();
}

engine::rx::Observable<engine::rx::Unit> FeedbackButtonScript::OnClickStartedAsObservable() {
  return Required(Dispatcher).BaseLayerDummyFeedbackPressedEnterSubject.AsObservable();
}

void FeedbackButtonScript::SetInteractable(bool value) { Required(Button).SetInteractable(value); }

engine::tasks::Task<> FeedbackButtonScript::OnClickAsync(engine::tasks::CancellationToken token) {
  // Subscribes now (the task starts at once): the first click after this call.
  co_await engine::tasks::FirstValue(OnClickAsObservable(), std::move(token));
}

void FeedbackButtonScript::Start() {
  clickSubscription_ = Required(Button).OnClick().Subscribe([this](const engine::rx::Unit&) { OnEngineClick(); });
}

// Ends the handler that captured this, so no later engine click reaches a destroyed script.
void FeedbackButtonScript::OnDestroy() { clickSubscription_.Dispose(); }

void FeedbackButtonScript::OnEngineClick() {
  // Comes first because the logical click hangs on this trigger: if the vibration below throws,
  // the animator still runs and the click still follows.
  Required(Receiver).pressedSet();
  if (auto* sound = SoundToPlayWhenClick.Get(); sound != nullptr && sound->IsActiveAndEnabled()) sound->Play();
  Vibrate();
}

void FeedbackButtonScript::Vibrate() {
  using V = Common::Vibrations::Runtime::VibrationType;
  // Inside the class this name means the field, which hides the type of the same name; hence the
  // alias above.
  switch (VibrationType) {
    case V::Unknown:
      return;
    case V::HapticFailureVibration:
      return hapticFailureVibrationStream->Vibrate();
    case V::HapticSelectionVibration:
      return hapticSelectionVibrationStream->Vibrate();
    case V::HapticSuccessVibration:
      return hapticSuccessVibrationStream->Vibrate();
    case V::HapticWarningVibration:
      return hapticWarningVibrationStream->Vibrate();
    case V::SimpleLightVibration:
      return simpleLightVibrationStream->Vibrate();
    case V::SimpleMediumVibration:
      return simpleMediumVibrationStream->Vibrate();
    case V::SimpleHeavyVibration:
      return simpleHeavyVibrationStream->Vibrate();
  }
  // Reached only by a value that no case names, since each case returns: a stored 42, say, gives a
  // message ending in "Actual value was 42."
  throw Brovik::Common::ArgumentOutOfRangeException(
      "VibrationType", "Specified argument was out of the range of valid values. Actual value was " +
                           std::to_string(static_cast<int32_t>(VibrationType)) + ".");
}

}  // namespace Common::Component
