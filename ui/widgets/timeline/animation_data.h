#pragma once
/// A uniform way to play the two kinds of authored animation and to wait for
/// them reactively: legacy clips (AnimationData, LegacyAnimationExtension),
/// which can be sampled at a time without disturbing what plays, and
/// sequenced animations played by a director (PlayableAssetData), which can be
/// played, shown at one frame, and watched through the director's started,
/// paused, stopped and deactivated events.
///
/// | stream                                  | emits                                     |
/// |-----------------------------------------|-------------------------------------------|
/// | PlayThenWhilePlayingAsObservable()      | once, at the director's first stop (any asset), then completes |
/// | PlayThenAtProgressAsObservable(p, mode) | once, duration x clamp01(p) after the play (scaled time), then completes; game-time directors only |
/// | DirectorStartedAsObservable()           | each play while the asset is this one     |
/// | DirectorPaused/StoppedAsObservable(any) | each pause / stop (of this asset unless `any`) |
/// | DirectorDeactivatedAsObservable(any, d) | each disabling; once the director is gone only when `d` |
///
/// The event streams subscribe to the director when subscribed and never
/// complete by themselves.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/types.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/legacy_animation.h"
#include "engine/tasks/task.h"

namespace Brovik::Animations {

class LegacyAnimationExtension {
 public:
  LegacyAnimationExtension() = delete;
  /// The clip's pose at `time` seconds, written to the scene, leaving the
  /// clip's time, weight and enabled flag as they were. An empty name is the
  /// default clip; a clip the component lacks is an error.
  static void Sample(engine::scene::Animation& animation, std::string_view clipName, float time);
  /// The same at a fraction of the clip's length.
  static void SampleNormalized(engine::scene::Animation& animation, std::string_view clipName, float normalizedTime);
  /// Waits one frame, whatever the animation does, then one more frame for as
  /// long as it plays.
  static engine::tasks::Task<> WhilePlaying(engine::scene::Animation& animation);
};

struct AnimationData {
  engine::scene::Ref<engine::scene::Animation> animation;
  /// Empty: the component's default clip.
  std::string clipName;

  void SetEnabled(bool enabled) const;
  /// Play, Stop and Rewind do nothing without a component.
  void Play() const;
  void Stop() const;
  void Rewind() const;
  /// Require the component and the clip.
  void Sample(float time) const;
  void SampleNormalized(float normalizedTime) const;
  /// Empty without a component.
  std::optional<engine::tasks::Task<>> WhilePlaying() const;
};

class AnimationDataComponent : public engine::scene::Behaviour {
 public:
  void Play(bool rewind) const;
  AnimationData data;
};

class PlayableAssetData {
 public:
  engine::scene::Ref<engine::scene::PlayableDirector> director;
  std::shared_ptr<engine::scene::TimelineAsset> asset;
  /// The i-th object is bound to the asset's i-th track; extra ones are ignored.
  std::vector<engine::scene::Ref<engine::scene::Object>> bindings;

  /// Fewer bindings than tracks is a programming error (out of range).
  void SetBindings() const;
  /// Shows the asset at `time` once; nothing plays.
  void EvaluateFrame(double time) const;
  void EvaluateFirstFrame() const { EvaluateFrame(0); }
  void EvaluateLastFrame() const;
  /// From time 0 with the wrap mode.
  void Play(engine::scene::DirectorWrapMode wrapMode) const;

  engine::rx::Observable<engine::rx::Unit> PlayThenWhilePlayingAsObservable() const;
  /// Throws a not-supported error, before playing anything, for a director
  /// that is not on game time.
  engine::rx::Observable<engine::rx::Unit> PlayThenAtProgressAsObservable(float normalizedProgress,
                                                                          engine::scene::DirectorWrapMode wrapMode,
                                                                          const engine::rx::TimeScheduler& scheduler) const;
  engine::rx::Observable<engine::rx::Unit> DirectorStartedAsObservable() const;
  engine::rx::Observable<engine::rx::Unit> DirectorPausedAsObservable(bool anyAsset, bool logAssert = false) const;
  engine::rx::Observable<engine::rx::Unit> DirectorStoppedAsObservable(bool anyAsset, bool logAssert = false) const;
  engine::rx::Observable<engine::rx::Unit> DirectorDeactivatedAsObservable(bool anyAsset, bool raiseOnDestroyed,
                                                                           bool logAssert = false) const;

 private:
  engine::scene::PlayableDirector& Director() const;
};

class PlayableAssetDataComponent : public engine::scene::Behaviour {
 public:
  const std::vector<PlayableAssetData>& Datas() const { return _datas; }
  /// An index outside the list is a programming error (out of range).
  void Play(int idx, engine::scene::DirectorWrapMode mode) const;
  /// One integer each, so that scene events can call them directly.
  void PlayHold(int idx) const { Play(idx, engine::scene::DirectorWrapMode::Hold); }
  void PlayLoop(int idx) const { Play(idx, engine::scene::DirectorWrapMode::Loop); }
  void PlayNone(int idx) const { Play(idx, engine::scene::DirectorWrapMode::None); }

  std::vector<PlayableAssetData> _datas;
};

}  // namespace Brovik::Animations
