/*
 * Both public shakes come from one private builder and differ only in whether a punch is passed,
 * so their timing, delay and reset stay the same. The six turns are appended one after another and
 * so set the length of a loop, while the punch is inserted at time 0 and runs beside them.
 */
#include "ui/widgets/timeline/animation_helper.h"

#include "engine/scene/tween_link.h"
#include "engine/tween/helpers.h"

namespace Animation::Runtime::Scripts::Helpers {

namespace {

namespace tw = engine::tween;

tw::Sequence Shake(tw::TweenManager& tweens, engine::scene::Transform& transform, float duration, std::optional<float> delay,
                   float shakeAngle, std::optional<float> punchScale) {
  const double step = duration * 0.25;
  tw::Sequence sequence = tweens.CreateSequence();
  const float angles[] = {-shakeAngle, 0, shakeAngle, 0, -shakeAngle, 0};
  for (float angle : angles) {
    sequence.Append(tw::LocalRotate(tweens, transform, {0, 0, angle}, step).SetEase(tw::Ease::Linear));
  }
  // The punch must not outlast the turns, or it would lengthen the loop: with a duration of 0.4 it
  // takes 0.2 s of the 0.6 s loop.
  if (punchScale) {
    sequence.Insert(0, tw::PunchScale(tweens, transform, {*punchScale, *punchScale, 0}, duration * 0.5, 1, 0.15f));
  }
  sequence.SetLoops(-1);
  if (delay) sequence.SetDelay(*delay);
  engine::scene::Transform* target = &transform;
  // The kill can come after the transform is gone, so the callback tests the lifetime token before
  // it uses the raw pointer.
  auto reset = [target, life = transform.Lifetime()] {
    if (life.expired()) return;
    target->SetLocalEulerAngles({0, 0, 0});
    target->SetLocalScale({1, 1, 1});
  };
  sequence.OnStart(reset).OnKill(reset);
  return engine::scene::LinkTo(sequence, transform);
}

}  // namespace

tw::Sequence AnimationHelper::ShakeTransform(tw::TweenManager& tweens, engine::scene::Transform& transform, float duration,
                                             std::optional<float> delay, float shakeAngle) {
  return Shake(tweens, transform, duration, delay, shakeAngle, std::nullopt);
}

tw::Sequence AnimationHelper::ShakeAndPunchTransform(tw::TweenManager& tweens, engine::scene::Transform& transform,
                                                     float duration, std::optional<float> delay, float shakeAngle,
                                                     float punchScale) {
  return Shake(tweens, transform, duration, delay, shakeAngle, punchScale);
}

}  // namespace Animation::Runtime::Scripts::Helpers
