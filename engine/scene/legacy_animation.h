#pragma once
/// Animation: the legacy clip player. It holds named clips, each with its own
/// state (time, speed, weight, enabled); enabled states advance in the scene's
/// Animations pass and write their clips onto the object's subtree.
///
/// | frame | call                          | effect                                  |
/// |-------|-------------------------------|-----------------------------------------|
/// | N     | Play("Open")                  | "Open" enabled at once (the others      |
/// |       |                               | stopped); IsPlaying() is true           |
/// | N+k   | the Animations pass           | time += scaled delta × speed; sampled   |
/// | end   | time reaches the length       | Once: the state stops and rewinds (the  |
/// |       |                               | last pose stays); Loop and PingPong go   |
/// |       |                               | on; ClampForever holds the end, playing |
///
/// Sample() writes the enabled states at their current times at once, without
/// advancing them; with SetTime/SetEnabled/SetWeight around it a caller can
/// show a clip at a time without disturbing what is playing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/animation_clip.h"
#include "engine/scene/scene.h"

namespace engine::scene {

class AnimationState {
 public:
  const std::string& Name() const { return name_; }
  const AnimationClip& Clip() const { return *clip_; }
  float Length() const { return clip_->Length(); }
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float NormalizedTime() const { return Length() > 0 ? time_ / Length() : 0; }
  void SetNormalizedTime(float t) { time_ = t * Length(); }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float Weight() const { return weight_; }
  void SetWeight(float weight) { weight_ = weight; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0;
  float speed_ = 1;
  float weight_ = 0;
  bool enabled_ = false;
  WrapMode wrapMode_ = WrapMode::Once;
};

class Animation : public TickedBehaviour {
 public:
  Animation() : TickedBehaviour(TickGroup::Animations) {}

  /// Adds a clip under `name` (its own name when empty); the first one is the default clip.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  /// The state of a clip; null when there is none of that name.
  AnimationState* State(std::string_view name);
  /// The default clip's name (empty without clips).
  const std::string& DefaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  /// Plays the default clip when the component is enabled.
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool value) { playAutomatically_ = value; }

  /// Plays the clip (the default one when `name` is empty), stopping the
  /// others; a clip already playing goes on. False when there is no such clip
  /// (logged).
  bool Play(std::string_view name = {});
  /// Stops and rewinds every clip, or one.
  void Stop();
  void Stop(std::string_view name);
  /// Sets every clip's time (or one's) to 0, playing or not.
  void Rewind();
  void Rewind(std::string_view name);
  /// Writes the enabled states at their times now.
  void Sample();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  /// Advances the enabled states by `seconds` and writes them (what the scene's pass does).
  void Advance(float seconds);

 protected:
  void Tick(const FrameTime& time) override { Advance(static_cast<float>(time.deltaTime)); }
  void EngineEnable() override;

 private:
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::string defaultClip_;
  bool playAutomatically_ = false;
};

}  // namespace engine::scene
