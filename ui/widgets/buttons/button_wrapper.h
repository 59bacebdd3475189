#pragma once
/// ButtonWrapper: the IButton contract over a plain engine button, without
/// feedback: a click and its start are both the engine's click, reported in
/// the same call. VibrateSelectionButtonScript adds a selection vibration to
/// the engine button on its own object.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/selectable.h"
#include "platform/device_services/vibrations.h"
#include "ui/widgets/buttons/button.h"

namespace Common::Component::Runtime {

class ButtonWrapper : public engine::scene::Behaviour, public IButton {
 public:
  ButtonWrapper() = default;
  explicit ButtonWrapper(engine::scene::Button& button) : Button(&button) {}

  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override;
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override;
  void SetInteractable(bool value) override;
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override;

  engine::scene::Ref<engine::scene::Button> Button;
};

/// Needs an engine button on the same object; each of its clicks asks for a
/// selection vibration at once.
class VibrateSelectionButtonScript : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<Common::Vibrations::Runtime::IHapticSelectionVibrationStream>;
  void Construct(std::shared_ptr<Common::Vibrations::Runtime::IHapticSelectionVibrationStream> setter) {
    hapticSelectionVibrationSetter = std::move(setter);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Common::Vibrations::Runtime::IHapticSelectionVibrationStream> hapticSelectionVibrationSetter;
  engine::rx::Disposable clickSubscription_;
};

}  // namespace Common::Component::Runtime
