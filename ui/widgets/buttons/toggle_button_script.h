#pragma once
/// ToggleButtonScript: an on/off switch whose knob slides between the two ends
/// of its track, with two track looks that cross-fade, a knob colour per state
/// and an optional localised label per state, on the side the knob leaves
/// free (left-aligned when on, right-aligned when off). A click does not
/// change the state: the owner of the setting listens to the clicks, changes
/// its own value and calls SetNewStatus with it.
///
/// | call                     | active and enabled                   | otherwise     |
/// |--------------------------|--------------------------------------|---------------|
/// | SetNewStatus(on)         | animates to `on` over animationDuration | stores `on` |
/// | SetOn() / SetOff()       | shows the state at once              | same          |
/// | the component is enabled | the stored state at once, at the end of that frame | - |
///
/// One animated change made in frame N (tweens of engine/tween, linked to the
/// component): a change still running is killed where it stands; from N+1 the
/// backgrounds, the knob's colour and its X move over the whole duration
/// while the label fades out over the first half and, when the new state has
/// a label, fades in with its new text over the second half. Without a tween
/// manager in the container a change is shown at once.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tween/tween.h"
// Complete for the scene, which injects a component as it adds it.
#include "engine/tween/tween_manager.h"
#include "platform/localisation/localization_manager.h"
#include "ui/widgets/buttons/button.h"

namespace Common::UI {

class ToggleButtonScript : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager, engine::di::Optional<engine::tween::TweenManager>>;
  void Construct(std::shared_ptr<::Localization::ILocalizationManager> localization,
                 std::shared_ptr<engine::tween::TweenManager> tweenManager) {
    localizationManager = std::move(localization);
    tweens = std::move(tweenManager);
  }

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
  /// True while a state change animates (and, after a change to a state
  /// without a label, until the next change).
  bool HasSequence() const { return currentSequence.has_value(); }

  // Scene settings.
  engine::core::Color onButtonColor{1, 1, 1, 1};
  engine::core::Color offButtonColor{1, 1, 1, 1};
  engine::core::Color onTextColor{1, 1, 1, 1};
  engine::core::Color offTextColor{1, 1, 1, 1};
  /// Localisation keys of the labels; empty: no label in that state.
  std::string onText;
  std::string offText;
  engine::scene::Ref<engine::scene::CanvasGroup> backgroundOn;
  engine::scene::Ref<engine::scene::CanvasGroup> backgroundOff;
  engine::scene::Ref<engine::scene::Image> buttonImage;
  engine::scene::Ref<engine::scene::RectTransform> buttonTransform;
  engine::scene::Ref<engine::scene::Text> text;
  engine::scene::Ref<engine::scene::Button> MainButton;
  engine::scene::Ref<engine::scene::RectTransform> mainTransform;
  float animationDuration = 0.5f;  ///< seconds
  float buttonSize = 0;            ///< knob width in canvas units
  float mainSize = 0;              ///< track width in canvas units

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct Look {
    float knobX;
    float onAlpha;
    engine::core::Color knobColor;
    engine::core::Color textColor;
    const std::string* label;
    engine::scene::HorizontalAlignment alignment;
  };
  Look LookOf(bool on) const;
  void Apply(bool on);
  void Animate(bool on);
  void ShowLabel(const Look& look, float alpha);
  engine::tasks::Task<> ApplyAtEndOfFrame(engine::tasks::CancellationToken token);

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  bool currentState = false;
  std::optional<engine::tween::Sequence> currentSequence;
};

}  // namespace Common::UI
