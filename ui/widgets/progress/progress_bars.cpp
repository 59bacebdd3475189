/*
 * Drives fill bars by writing the local scale of their transforms, either at once or through
 * tweens from the injected manager. The animated paths write the start value, run a tween to the
 * end value and link it to the component; the task variants then await that same tween.
 * ProgressBarScript and ScaleProgressAnimationScript first complete whatever tween runs on their
 * target, and that has to come before the start value is written. DoubleColorProgressBarScript
 * moves just its second fill during a step and reports the end through a subject.
 */
#include "ui/widgets/progress/progress_bars.h"

#include <algorithm>

#include "engine/scene/tween_link.h"
#include "engine/tasks/completion_source.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"

namespace Common::Component {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Y and Z are overwritten with 1, so a fill cannot carry a scale of its own on those axes. An
// unset fill is skipped, while the caller's stored progress still changes.
void SetXScale(engine::scene::RectTransform* fill, float x) {
  if (fill) fill->SetLocalScale({x, 1, 1});
}

}  // namespace

void ProgressBarScript::SetProgress(float newProgress) {
  progress = Clamp01(newProgress);
  SetXScale(fillRoot.Get(), progress);
}

engine::tween::Tween ProgressBarScript::TweenProgress(float end, engine::core::TimeSpan duration) {
  // The end goes to the tween unclamped; the callback then stores and shows the clamped value.
  // With an end of 1.7 the fill grows past full and drops back to 1 on completion.
  engine::tween::Tween tween = engine::tween::ScaleX(*tweens, *fillRoot, end, duration.TotalSeconds())
                                   .SetEase(engine::tween::Ease::Linear)
                                   .OnComplete([this, end] { SetProgress(end); });
  return engine::scene::LinkTo(tween, *this);
}

engine::tween::Tween ProgressBarScript::StartTween(float start, float end, engine::core::TimeSpan duration) {
  // Must precede SetProgress(start): completing moves the fill to the old tween's end, which would
  // otherwise overwrite the new start. Passing false keeps the old callback from storing its own
  // end value.
  if (fillRoot) tweens->Complete(fillRoot.Get(), false);
  SetProgress(start);
  return TweenProgress(end, duration).SetAutoKill(true).Play();
}

void ProgressBarScript::PlayProgress(float start, float end, engine::core::TimeSpan duration) {
  (void)StartTween(start, end, duration);
}

engine::tasks::Task<> ProgressBarScript::TaskProgress(float start, float end, engine::core::TimeSpan duration) {
  engine::tween::Tween tween = StartTween(start, end, duration);
  // The wait is bound to the component's destroy token as well as to the tween, since the code
  // after it touches the component again.
  co_await engine::tween::AwaitForComplete(tween, engine::tween::TweenCancelBehaviour::KillAndCancelAwait,
                                           DestroyToken());
  // The tween's own callback already ran unless someone completed it without callbacks.
  SetProgress(end);
}

void DoubleColorProgressBarScript::SetProgress(float progressValue) {
  progress = Clamp01(progressValue);
  SetXScale(firstColorFillRoot.Get(), progress);
  SetXScale(secondColorFillRoot.Get(), progress);
}

// The stored progress and the visible fills part here: for a step from 0.2 to 0.6, Progress()
// reads 0.6 at once while both fills stand at 0.2. The first fill then stays there for the whole
// step.
void DoubleColorProgressBarScript::ApplyStart(float startProgress, float endProgress) {
  progress = Clamp01(endProgress);
  const float start = Clamp01(startProgress);
  SetXScale(firstColorFillRoot.Get(), start);
  SetXScale(secondColorFillRoot.Get(), start);
}

// Shared by the sequence and the task, so both raise the completion subject from the tween's own
// callback.
engine::tween::Tween DoubleColorProgressBarScript::SecondFillTween(float endProgress, float animationDuration) {
  engine::tween::Tween tween = engine::tween::ScaleX(*tweens, *secondColorFillRoot, endProgress, animationDuration)
                                   .SetEase(engine::tween::Ease::InQuad)
                                   .OnComplete([this] { progressAnimationCompleteSubject.OnNext(engine::rx::Unit{}); });
  return engine::scene::LinkTo(tween, *this);
}

engine::tween::Sequence DoubleColorProgressBarScript::GetProgressSequence(float startProgress, float endProgress,
                                                                          float animationDuration) {
  engine::tween::Sequence sequence = tweens->CreateSequence();
  // The start values are captured by value because the callback runs later, possibly long after
  // this method has returned.
  sequence.AppendCallback([this, startProgress, endProgress] { ApplyStart(startProgress, endProgress); });
  sequence.Append(SecondFillTween(endProgress, animationDuration));
  return engine::scene::LinkTo(sequence, *this);
}

void DoubleColorProgressBarScript::SetProgress(float startProgress, float endProgress, float animationDuration) {
  GetProgressSequence(startProgress, endProgress, animationDuration).SetAutoKill(true).Play();
}

engine::tasks::Task<> DoubleColorProgressBarScript::ProgressTask(float startProgress, float endProgress,
                                                                 float animationDuration) {
  // Applied directly and not through a sequence callback, so the start is already visible when the
  // call returns its task.
  ApplyStart(startProgress, endProgress);
  engine::tween::Tween tween = SecondFillTween(endProgress, animationDuration).SetAutoKill(true).Play();
  co_await engine::tween::AwaitForComplete(tween, engine::tween::TweenCancelBehaviour::KillAndCancelAwait,
                                           DestroyToken());
}

}  // namespace Common::Component

namespace Common::Component::Runtime {

void ScaleProgressAnimationScript::Init(float initValue) {
  engine::scene::Transform* target = root.Get();
  if (!target) return;
  // The whole vector is read, changed on one axis and written back, which preserves the other two.
  // The value is not clamped.
  engine::core::Vector3 scale = target->LocalScale();
  (vertical ? scale.y : scale.x) = initValue;
  target->SetLocalScale(scale);
}

engine::tween::Tween ScaleProgressAnimationScript::StartScale(float start, float end, engine::core::TimeSpan duration) {
  // Completing comes before Init for the same reason as in ProgressBarScript: the old end must not
  // land on top of the new start.
  tweens->Complete(root.Get(), false);
  Init(start);
  // The axis is chosen once, when the step starts, and matches the one Init has just written.
  engine::tween::Tween tween = vertical ? engine::tween::ScaleY(*tweens, *root, end, duration.TotalSeconds())
                                        : engine::tween::ScaleX(*tweens, *root, end, duration.TotalSeconds());
  return engine::scene::LinkTo(tween, *this).SetAutoKill(true).Play();
}

void ScaleProgressAnimationScript::PlayScale(float start, float end, engine::core::TimeSpan duration) {
  (void)StartScale(start, end, duration);
}

engine::tasks::Task<> ScaleProgressAnimationScript::TaskPlayScale(float start, float end,
                                                                  engine::core::TimeSpan duration) {
  // Nothing is written after the wait, so the final scale is the one the tween leaves.
  engine::tween::Tween tween = StartScale(start, end, duration);
  co_await engine::tween::AwaitForComplete(tween, engine::tween::TweenCancelBehaviour::KillAndCancelAwait,
                                           DestroyToken());
}

}  // namespace Common::Component::Runtime
