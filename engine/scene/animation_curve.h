#pragma once
/// AnimationCurve: a function of time authored as keyframes (value and
/// tangents), evaluated by cubic Hermite segments, with a wrap mode before
/// the first and after the last key. Used by clips, timelines and the game's
/// authored tracks (moves, scales, alphas).

#include <vector>

namespace engine::scene {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< slope arriving at the key; infinite: a step
  float outTangent = 0;  ///< slope leaving the key; infinite: a step
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1), flat outside.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An S-curve with flat ends from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  /// Keeps the keys in time order; a key at an existing time replaces it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  /// Time of the last key (0 without keys).
  float Duration() const { return keys_.empty() ? 0 : keys_.back().time; }
  WrapMode PreWrapMode() const { return pre_; }
  WrapMode PostWrapMode() const { return post_; }
  void SetWrapModes(WrapMode pre, WrapMode post) {
    pre_ = pre;
    post_ = post;
  }

  /// 0 without keys; the key's value with one. Once and ClampForever hold the end values.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
  WrapMode pre_ = WrapMode::ClampForever;
  WrapMode post_ = WrapMode::ClampForever;
};

}  // namespace engine::scene
