#pragma once
/// Fill levels of the interface: ProgressBarScript (one fill),
/// DoubleColorProgressBarScript (the part gained in this step drawn in a
/// second colour) and ScaleProgressAnimationScript (any transform scaled along
/// one axis). None draws anything: a fill is an interface element whose local
/// scale along X (or Y) is the progress, 0 empty and 1 full; its pivot sets the
/// side it grows from. Only the stored progress and the instant settings are
/// clamped to 0..1: a tween runs to the end it is given.
///
/// One animated step, made in frame N (tween timing of engine/tween):
///
/// | frame | ProgressBarScript.PlayProgress(s, e, d)                              |
/// |-------|----------------------------------------------------------------------|
/// | N     | a running tween on the fill jumps to its end, no callback; fill at s  |
/// | N+1.. | the fill's X scale moves linearly towards e                          |
/// | K     | elapsed reaches d: X = e, then SetProgress(e) (clamped)               |
///
/// Every tween is linked to its component, so it dies with it.
/// DoubleColorProgressBarScript does not stop a step still running: a new step
/// is applied over it and the older tween keeps driving the second fill.

#include <memory>

#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/rich_text.h"
#include "engine/scene/text.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
// Complete for the scene, which injects a component as it adds it.
#include "engine/tween/tween_manager.h"

namespace Common::Component {

class ProgressBarScript : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::tween::TweenManager>;
  void Construct(std::shared_ptr<engine::tween::TweenManager> tweenManager) { tweens = std::move(tweenManager); }

  float Progress() const { return progress; }
  /// Clamped to 0..1, stored, and the fill's scale set to (value, 1, 1) at once.
  void SetProgress(float newProgress);
  /// Not started by the caller's hand: the fill's X scale from its current
  /// value to `end`, linear; SetProgress(end) when it completes.
  engine::tween::Tween TweenProgress(float end, engine::core::TimeSpan duration);
  /// Completes a running tween of the fill without its callbacks, applies
  /// `start`, then plays the tween to `end`. Returns at once.
  void PlayProgress(float start, float end, engine::core::TimeSpan duration);
  /// As PlayProgress, awaited until the tween has completed and SetProgress(end) ran.
  engine::tasks::Task<> TaskProgress(float start, float end, engine::core::TimeSpan duration);

  // Scene settings.
  engine::scene::Ref<engine::scene::RectTransform> fillRoot;

 private:
  engine::tween::Tween StartTween(float start, float end, engine::core::TimeSpan duration);

  std::shared_ptr<engine::tween::TweenManager> tweens;
  float progress = 0;
};

class DoubleColorProgressBarScript : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::tween::TweenManager>;
  void Construct(std::shared_ptr<engine::tween::TweenManager> tweenManager) { tweens = std::move(tweenManager); }

  /// The step's end value from the moment the step starts.
  float Progress() const { return progress; }
  /// Clamped, stored, and both fills at (value, 1, 1).
  void SetProgress(float progressValue);
  /// A sequence for the caller to play alone or inside a larger one: a
  /// callback applies the start values when the sequence reaches it, then the
  /// second fill goes to `endProgress` (quadratic ease-in) and the completion
  /// subject fires.
  engine::tween::Sequence GetProgressSequence(float startProgress, float endProgress, float animationDuration);
  /// Plays GetProgressSequence; returns at once.
  void SetProgress(float startProgress, float endProgress, float animationDuration);
  /// The start values at once, then the second fill's tween, awaited; the
  /// completion subject fires before the awaitable completes.
  engine::tasks::Task<> ProgressTask(float startProgress, float endProgress, float animationDuration);
  engine::rx::Observable<engine::rx::Unit> OnProgressAnimationComplete() const {
    return progressAnimationCompleteSubject.AsObservable();
  }

  // Scene settings. The first-colour fill must be drawn over the second one.
  engine::scene::Ref<engine::scene::RectTransform> backgroundRoot;
  engine::scene::Ref<engine::scene::RectTransform> firstColorFillRoot;
  engine::scene::Ref<engine::scene::RectTransform> secondColorFillRoot;
  /// Written by callers, never by the component.
  engine::scene::Ref<engine::scene::Text> ProgressText;

 private:
  void ApplyStart(float startProgress, float endProgress);
  engine::tween::Tween SecondFillTween(float endProgress, float animationDuration);

  std::shared_ptr<engine::tween::TweenManager> tweens;
  float progress = 0;
  engine::rx::Subject<engine::rx::Unit> progressAnimationCompleteSubject;
};

}  // namespace Common::Component

namespace Common::Component::Runtime {

class ScaleProgressAnimationScript : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::tween::TweenManager>;
  void Construct(std::shared_ptr<engine::tween::TweenManager> tweenManager) { tweens = std::move(tweenManager); }

  /// The progress axis of the root's scale to `initValue`; the other two kept.
  void Init(float initValue);
  /// Completes a running tween of the root without callbacks, Init(start),
  /// then tweens the axis to `end` with the tweening library's default ease.
  void PlayScale(float start, float end, engine::core::TimeSpan duration);
  engine::tasks::Task<> TaskPlayScale(float start, float end, engine::core::TimeSpan duration);

  // Scene settings.
  engine::scene::Ref<engine::scene::Transform> root;
  bool vertical = false;

 private:
  engine::tween::Tween StartScale(float start, float end, engine::core::TimeSpan duration);

  std::shared_ptr<engine::tween::TweenManager> tweens;
};

}  // namespace Common::Component::Runtime
