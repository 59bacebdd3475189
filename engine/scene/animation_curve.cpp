/*
 * Builds curves from keyframes and samples them at a given time. Keys enter only through AddKey,
 * which holds keys_ in time order, and Evaluate's binary search depends on that order. Evaluate
 * folds an outside time back into the key range with Wrap, then interpolates between the two
 * neighbouring keys.
 */
#include "engine/scene/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine::scene {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below, so the curve becomes a single key holding v1.
  if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    keys_.insert(it, key);
  }
}

namespace {

float Wrap(float time, float start, float end, WrapMode mode) {
  const float span = end - start;
  if (span <= 0) return start;
  switch (mode) {
    case WrapMode::Loop: {
      float t = std::fmod(time - start, span);
      // fmod keeps the sign of its first argument. With keys from 0 to 2, time -0.5 gives -0.5,
      // then 1.5.
      if (t < 0) t += span;
      return start + t;
    }
    case WrapMode::PingPong: {
      float t = std::fmod(time - start, 2 * span);
      if (t < 0) t += 2 * span;
      // The second half of the double span runs backwards: over 0 to 2, time 3 maps to 1.
      return start + (t <= span ? t : 2 * span - t);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return std::clamp(time, start, end);
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  if (time < start) time = Wrap(time, start, end, pre_);
  if (time > end) time = Wrap(time, start, end, post_);
  if (time <= start) return keys_.front().value;
  if (time >= end) return keys_.back().value;
  // Here time lies strictly between the first and last key, so next has a key before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

}  // namespace engine::scene
