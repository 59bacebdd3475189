#pragma once
/// Endless shakes of a transform, for icons that call for attention. The
/// caller owns the returned sequence and kills it to stop the shake.
///
/// One loop lasts 1.5 x duration: six linear turns of the local rotation,
/// each over duration / 4, the shortest way, to Z -angle, 0, +angle, 0,
/// -angle, 0. When the sequence starts and when it is killed the transform's
/// local rotation goes back to identity and its local scale to one.

#include <optional>

#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace Animation::Runtime::Scripts::Helpers {

class AnimationHelper {
 public:
  AnimationHelper() = delete;

  static engine::tween::Sequence ShakeTransform(engine::tween::TweenManager& tweens, engine::scene::Transform& transform,
                                                float duration, std::optional<float> delay, float shakeAngle);
  /// The same, plus a punch of the local scale by (punchScale, punchScale, 0)
  /// over duration / 2 from the start of each loop (1 vibration, elasticity 0.15).
  static engine::tween::Sequence ShakeAndPunchTransform(engine::tween::TweenManager& tweens,
                                                        engine::scene::Transform& transform, float duration,
                                                        std::optional<float> delay, float shakeAngle, float punchScale);
};

}  // namespace Animation::Runtime::Scripts::Helpers
