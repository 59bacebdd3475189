#pragma once
/// ToggleButtonScript: an on/off switch whose knob sits at one end of its
/// track per state, with one track look per state and a knob colour per
/// state. A click does not change the state: the owner of the setting listens
/// to the clicks, changes its own value and calls SetNewStatus with it.
///
/// This switch applies every state at once: it has no slide, cross-fade or
/// label animation and no localised state labels yet.
///
/// | call                         | active and enabled      | otherwise                    |
/// |------------------------------|-------------------------|------------------------------|
/// | SetNewStatus(on)             | shows `on` now          | stores `on`                  |
/// | the component is enabled     | shows the stored state  | -                            |

#include "engine/core/math.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "ui/widgets/buttons/button.h"

namespace Common::UI {

class ToggleButtonScript : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  /// Both are the engine button's click: a click is reported at once.
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override;
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override;
  /// Enables or disables the button component itself: a disabled switch takes no clicks.
  void SetInteractable(bool value) override;
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override;

  void SetNewStatus(bool enable);
  /// Apply a state at once.
  void SetOn();
  void SetOff();
  bool CurrentState() const { return currentState; }

  // Scene settings.
  engine::core::Color onButtonColor{1, 1, 1, 1};
  engine::core::Color offButtonColor{1, 1, 1, 1};
  engine::scene::Ref<engine::scene::CanvasGroup> backgroundOn;
  engine::scene::Ref<engine::scene::CanvasGroup> backgroundOff;
  engine::scene::Ref<engine::scene::Image> buttonImage;
  engine::scene::Ref<engine::scene::RectTransform> buttonTransform;
  engine::scene::Ref<engine::scene::Button> MainButton;
  float buttonSize = 0;  ///< knob width in canvas units
  float mainSize = 0;    ///< track width in canvas units

 protected:
  void OnEnable() override;

 private:
  void Apply(bool on);
  bool currentState = false;
};

}  // namespace Common::UI
