#pragma once
/// FeedbackButtonScript: the standard button. The engine's click (a touch
/// released over the button) sets the feedback animator's "pressed" trigger,
/// plays the click sound and asks for the vibration; the logical click is
/// reported only when the animator enters its PressedOver state, so code that
/// reacts to a button runs after the player saw the feedback.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Update: the engine's click → "pressed" set, sound, vibration      |
/// | N     | Animators pass: DummyFeedbackPressed entered → click started      |
/// | N+k   | Animators pass, k >= 1: DummyFeedbackPressedOver entered → click  |
///
/// The animator takes at most one transition per update, so the click never
/// comes in the frame of the engine's click, however fast the controller is.
/// The component keeps no state between clicks and filters none.
/// FeedbackTextButtonScript adds a caption; AdButtonScript adds the looks of
/// an available and an unavailable rewarded ad (driven by the ad feature).

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/audio.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "platform/device_services/vibrations.h"
#include "ui/widgets/animator/generated_animators.h"
#include "ui/widgets/buttons/button.h"

namespace Common::Component {

using Common::Vibrations::Runtime::VibrationType;

class FeedbackButtonScript : public engine::scene::Behaviour, public Runtime::IButton {
 public:
  using Inject = engine::di::Deps<
      Common::Vibrations::Runtime::IHapticFailureVibrationStream,
      Common::Vibrations::Runtime::IHapticSelectionVibrationStream,
      Common::Vibrations::Runtime::IHapticSuccessVibrationStream,
      Common::Vibrations::Runtime::IHapticWarningVibrationStream,
      Common::Vibrations::Runtime::ISimpleHeavyVibrationStream,
      Common::Vibrations::Runtime::ISimpleLightVibrationStream,
      Common::Vibrations::Runtime::ISimpleMediumVibrationStream>;
  void Construct(std::shared_ptr<Common::Vibrations::Runtime::IHapticFailureVibrationStream> failure,
                 std::shared_ptr<Common::Vibrations::Runtime::IHapticSelectionVibrationStream> selection,
                 std::shared_ptr<Common::Vibrations::Runtime::IHapticSuccessVibrationStream> success,
                 std::shared_ptr<Common::Vibrations::Runtime::IHapticWarningVibrationStream> warning,
                 std::shared_ptr<Common::Vibrations::Runtime::ISimpleHeavyVibrationStream> heavy,
                 std::shared_ptr<Common::Vibrations::Runtime::ISimpleLightVibrationStream> light,
                 std::shared_ptr<Common::Vibrations::Runtime::ISimpleMediumVibrationStream> medium);

  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override;
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override;
  /// The engine button's flag only: a press already playing still clicks.
  void SetInteractable(bool value) override;
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override;

  // Scene settings.
  engine::scene::Ref<engine::scene::Button> Button;
  engine::scene::Ref<Kiv::GeneratedParameterManipulation::ButtonFeedbackAC::ButtonFeedbackACReceiver> Receiver;
  engine::scene::Ref<Kiv::GeneratedEventDispatcher::ButtonFeedbackAC::ButtonFeedbackACDispatcher> Dispatcher;
  engine::scene::Ref<engine::scene::AudioSource> SoundToPlayWhenClick;
  Common::Vibrations::Runtime::VibrationType VibrationType = Common::Vibrations::Runtime::VibrationType::Unknown;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnEngineClick();
  void Vibrate();

  std::shared_ptr<Common::Vibrations::Runtime::IHapticFailureVibrationStream> hapticFailureVibrationStream;
  std::shared_ptr<Common::Vibrations::Runtime::IHapticSelectionVibrationStream> hapticSelectionVibrationStream;
  std::shared_ptr<Common::Vibrations::Runtime::IHapticSuccessVibrationStream> hapticSuccessVibrationStream;
  std::shared_ptr<Common::Vibrations::Runtime::IHapticWarningVibrationStream> hapticWarningVibrationStream;
  std::shared_ptr<Common::Vibrations::Runtime::ISimpleHeavyVibrationStream> simpleHeavyVibrationStream;
  std::shared_ptr<Common::Vibrations::Runtime::ISimpleLightVibrationStream> simpleLightVibrationStream;
  std::shared_ptr<Common::Vibrations::Runtime::ISimpleMediumVibrationStream> simpleMediumVibrationStream;
  engine::rx::Disposable clickSubscription_;
};

/// A feedback button with a caption that callers write.
class FeedbackTextButtonScript : public FeedbackButtonScript {
 public:
  engine::scene::Ref<engine::scene::Text> Textfield;
};

}  // namespace Common::Component

namespace Common::Component::Runtime {

/// A feedback button with one look while a rewarded ad can be shown and one
/// while none can; the ad feature's button controller switches them.
class AdButtonScript : public Common::Component::FeedbackTextButtonScript {
 public:
  engine::scene::Ref<engine::scene::CanvasGroup> RootCanvasGroup;
  engine::scene::Ref<engine::scene::CanvasGroup> AvailableRootCanvasGroup;
  engine::scene::Ref<engine::scene::CanvasGroup> UnavailableRootCanvasGroup;
};

}  // namespace Common::Component::Runtime
