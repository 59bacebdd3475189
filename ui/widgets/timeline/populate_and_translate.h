#pragma once
/// Timeline tracks that spawn copies of a template and fly them, one after
/// another, from a start anchor to an end anchor, with curves for the path,
/// the scale and the opacity, announcing each arrival.
///
/// With N elements, stagger delta (0..1) and a clip of d seconds, element i
/// flies from delta*i/(delta*(N-1)+1) of the clip for 1/(delta*(N-1)+1) of it:
/// progress_i(t) = clamp01((delta*(N-1)+1) * t/d - delta*i). An element
/// arrives (SingleTranslateComplete) in the frame its progress enters the last
/// tenth, once, even when one frame takes it from below 0.9 to 1.
///
/// | event                         | elements                                     |
/// |-------------------------------|----------------------------------------------|
/// | graph start (not lazy)        | N copies at progress 0, alpha 0              |
/// | clip play (lazy, every time)  | N more copies (indices go on from the last)  |
/// | each frame of the clip        | position, uniform scale, alpha from progress |
/// | clip pause past its end       | arrivals at the clip's end announced (a frame |
/// |                               | that jumps past the end still counts them),  |
/// |                               | then every element at its end state          |
/// | clip pause, ImmediateDestroy  | every element destroyed                      |
/// | graph stop, playable destroyed| every element destroyed                      |

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timeline.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"

namespace Animation::Runtime::Scripts::Timeline::Configs {

class PopulateAndTranslateConfig : public engine::scene::Behaviour {
 public:
  float Delta() const { return delta; }
  /// Stored clamped to 0..1.
  void SetDelta(float value) { delta = engine::core::Clamp01(value); }
  /// Fires the arrival event.
  void SingleTranslateComplete() { singleTranslateCompleteEvent.OnNext({}); }
  engine::rx::Observable<engine::rx::Unit> OnSingleTranslateComplete() const {
    return singleTranslateCompleteEvent.AsObservable();
  }

  int NbElems = 0;
  engine::scene::Ref<engine::scene::RectTransform> Parent;
  /// The centre of its rectangle is the start position; its local scale the start scale.
  engine::scene::Ref<engine::scene::RectTransform> StartPoint;
  engine::scene::Ref<engine::scene::RectTransform> EndPoint;
  std::shared_ptr<const engine::scene::Prefab> Template;
  /// Progress along the straight path, of the element's progress.
  engine::scene::AnimationCurve MoveCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  /// World offsets added to the position, of the moved progress.
  engine::scene::AnimationCurve XCurve = engine::scene::AnimationCurve::Constant(0, 1, 0);
  engine::scene::AnimationCurve YCurve = engine::scene::AnimationCurve::Constant(0, 1, 0);
  engine::scene::AnimationCurve ZCurve = engine::scene::AnimationCurve::Constant(0, 1, 0);
  engine::scene::AnimationCurve ScaleCurve = engine::scene::AnimationCurve::Constant(0, 1, 1);
  engine::scene::AnimationCurve AlphaCurve = engine::scene::AnimationCurve::Constant(0, 1, 1);
  /// Spawn when the clip starts playing instead of when the graph starts.
  bool LazyInstantiate = false;
  /// Destroy the elements as soon as the clip pauses or ends.
  bool ImmediateDestroy = false;

 private:
  float delta = 0;
  engine::rx::Subject<engine::rx::Unit> singleTranslateCompleteEvent;
};

/// Elements that leave from where the start anchor is seen by StartCamera and
/// arrive where the end anchor is seen by EndCamera, flying on the canvas of
/// AnimationCamera. A missing camera counts as an overlay canvas's (none).
class PopulateAndTranslateAcrossScreensConfig : public PopulateAndTranslateConfig {
 public:
  engine::scene::Ref<engine::scene::Camera> StartCamera;
  engine::scene::Ref<engine::scene::Camera> EndCamera;
  engine::scene::Ref<engine::scene::Camera> AnimationCamera;
};

}  // namespace Animation::Runtime::Scripts::Timeline::Configs

namespace Animation::Runtime::Scripts::Timeline::Behaviours {

template <class T>
class PopulateAndTranslateBaseBehaviour : public engine::scene::PlayableBehaviour {
 public:
  void OnGraphStart(engine::scene::Playable&) override;
  void OnGraphStop(engine::scene::Playable&) override { DestroyAll(); }
  void OnPlayableCreate(engine::scene::Playable&) override {}
  void OnPlayableDestroy(engine::scene::Playable&) override { DestroyAll(); }
  void OnBehaviourPlay(engine::scene::Playable&, const engine::scene::FrameData&) override;
  void OnBehaviourPause(engine::scene::Playable& playable, const engine::scene::FrameData&) override;
  void PrepareFrame(engine::scene::Playable&, const engine::scene::FrameData&) override {}
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&, engine::scene::Object*) override;
  virtual void Initialize();

  void HandleConfigurationError() const;
  void DestroyAll();
  engine::core::Vector3 GetLerpPos(float lerp) const;

  engine::scene::Ref<T> Config;
  std::vector<engine::scene::Ref<engine::scene::GameObject>> currentAnimation;
  /// The group-alpha component of each spawned object, at the same index (null without one).
  std::vector<engine::scene::Ref<engine::scene::CanvasGroup>> currentCanvas;
  engine::core::Vector3 startPos{};
  engine::core::Vector3 endPos{};

 protected:
  bool IsValid() const;
  void Spawn();
  void PlaceAtEnd();
  /// Announces the elements whose progress enters the last tenth between clip times p and t.
  void AnnounceArrivals(float t, float p, float d);
  double lastProcessedTime = 0;

  static constexpr float Epsilon = 0.1f;
};

class PopulateAndTranslateBehaviour final : public PopulateAndTranslateBaseBehaviour<Configs::PopulateAndTranslateConfig> {};

class PopulateAndTranslateBaseAcrossScreensBehaviour final
    : public PopulateAndTranslateBaseBehaviour<Configs::PopulateAndTranslateAcrossScreensConfig> {
 public:
  void Initialize() override;
};

extern template class PopulateAndTranslateBaseBehaviour<Configs::PopulateAndTranslateConfig>;
extern template class PopulateAndTranslateBaseBehaviour<Configs::PopulateAndTranslateAcrossScreensConfig>;

}  // namespace Animation::Runtime::Scripts::Timeline::Behaviours

namespace Animation::Runtime::Scripts::Timeline::Assets {

class PopulateAndTranslateAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;
  engine::scene::ExposedReference Config;
};

class PopulateAndTranslateAcrossScreensAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;
  engine::scene::ExposedReference Config;
};

}  // namespace Animation::Runtime::Scripts::Timeline::Assets

namespace Animation::Runtime::Scripts::Timeline::Tracks {

/// Tracks without a bound object; their clips name their configuration.
class PopulateAndTranslateTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};
class PopulateAndTranslateAcrossScreensTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

}  // namespace Animation::Runtime::Scripts::Timeline::Tracks
