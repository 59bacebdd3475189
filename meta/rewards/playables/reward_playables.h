#pragma once
/// The game's own timeline clips, of which the reward animation and the
/// end-of-level bars are made: icons flying from one interface element to
/// another across cameras, an element moved between two points seen by
/// different cameras, an element moved along three curves, an image tinted,
/// a nested timeline and a particle system played in step, and the
/// notification each arriving icon sends.
///
/// GainResources, for icon i of N with stagger k and u the clip's progress:
///
///   p_i = clamp((k (N - 1) + 1) u - k i, 0, 1)
///
/// so each icon travels d / (1 + k (N - 1)), icon i starts k such travels
/// after icon 0, the last arrives at the clip's end; an icon crossing into
/// the last 10 % of its travel sends one "BumpNotification".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/rx/subject.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/particles.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timeline.h"
#include "ui/widgets/timeline/element_tracks.h"

namespace Lettora::Scripts::Runtime::Animations::Timeline {

/// The notification an icon sends as it arrives.
class BumpNotification final : public engine::scene::INotification {
 public:
  const std::string& Id() const override;
  static std::shared_ptr<const BumpNotification> Instance();
};

// ---- GainResources -------------------------------------------------------

class GainResourcesConfig : public engine::scene::Behaviour {
 public:
  void SetNbElems(int count) { nbElems = count; }
  void SetTimeBetweenElems(float value) { delta = value; }
  int NbElems() const { return nbElems; }
  float Delta() const { return delta; }

  int nbElems = 1;
  /// The stagger between consecutive icons, a fraction of one icon's travel.
  float delta = 0;
};

class GainResourcesAsset;

class GainResourcesBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void OnGraphStart(engine::scene::Playable&) override;
  void OnGraphStop(engine::scene::Playable&) override { DestroyIcons(); }
  void OnPlayableDestroy(engine::scene::Playable&) override { DestroyIcons(); }
  void OnBehaviourPlay(engine::scene::Playable&, const engine::scene::FrameData&) override;
  void OnBehaviourPause(engine::scene::Playable& playable, const engine::scene::FrameData&) override;
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                    engine::scene::Object* playerData) override;

  /// Every reference the flight needs (the icon template aside).
  bool Ready() const;
  int IconCount() const { return static_cast<int>(icons.size()); }
  const std::vector<engine::scene::Ref<engine::scene::GameObject>>& Icons() const { return icons; }

  engine::scene::Ref<engine::scene::RectTransform> parent, startPoint, endPoint;
  engine::scene::Ref<engine::scene::Camera> startCamera, endCamera, foregroundCamera;
  engine::scene::Ref<GainResourcesConfig> config;
  std::shared_ptr<const engine::scene::Prefab> icon;
  engine::scene::AnimationCurve curve, alphaCurve;
  bool lazyInstantiate = false;
  bool immediateDestroy = false;

 private:
  void CreateIcons();
  void DestroyIcons();
  /// Icon i's progress at clip progress u.
  float Progress(int i, float u) const;
  void Place(int i, float progress);

  std::vector<engine::scene::Ref<engine::scene::GameObject>> icons;
  std::vector<engine::scene::Ref<engine::scene::CanvasGroup>> canvases;
  engine::core::Vector3 start{}, end{};
};

class GainResourcesAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;

  engine::scene::ExposedReference Parent, StartPoint, EndPoint;
  engine::scene::ExposedReference StartCamera, EndCamera, ForegroundCamera;
  engine::scene::ExposedReference Config;
  /// The icon copied N times; a recipe, as every copied object of the game is.
  std::shared_ptr<const engine::scene::Prefab> Icon;
  engine::scene::AnimationCurve Curve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  engine::scene::AnimationCurve AlphaCurve = engine::scene::AnimationCurve::Constant(0, 1, 1);
  bool LazyInstantiate = false;
  bool ImmediateDestroy = false;
};

// ---- ElemTranslationAcrossScreen -------------------------------------------

class ElemTranslationAcrossScreenConfig : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::RectTransform> StartPoint, EndPoint;
  engine::scene::Ref<engine::scene::Transform> Main;
  engine::scene::Ref<engine::scene::CanvasGroup> MainCanvas;
  engine::scene::Ref<engine::scene::RectTransform> Parent;
  engine::scene::Ref<engine::scene::Camera> StartCamera, EndCamera, MainCamera;
  engine::core::Vector2 DecalStartPoint{}, DecalEndPoint{};
  engine::scene::AnimationCurve Curve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  engine::scene::AnimationCurve AlphaCurve = engine::scene::AnimationCurve::Constant(0, 1, 1);
};

class ElemTranslationAcrossScreenBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                    engine::scene::Object* playerData) override;
  void OnBehaviourPause(engine::scene::Playable& playable, const engine::scene::FrameData&) override;
  void OnGraphStop(engine::scene::Playable& playable) override;

 private:
  void Apply(const engine::scene::Playable& playable);
  engine::scene::Ref<ElemTranslationAcrossScreenConfig> config;
};

class ElemTranslationAcrossScreenAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable&) override {
    return std::make_unique<ElemTranslationAcrossScreenBehaviour>();
  }
};

/// Bound to an ElemTranslationAcrossScreenConfig.
class ElemTransitionAcrossScreenTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

// ---- ElemTranslation: the widgets' element translation, whose clips the
// game's timelines share; a bound configuration replaces the clip's own.
using ElemTranslationConfigScript = ::Animation::Runtime::Scripts::Timeline::Configs::ElemTranslationConfig;
using ElemTranslationAsset = ::Animation::Runtime::Scripts::Timeline::Assets::ElemTranslationAsset;
using ElemTranslationBehaviour = ::Animation::Runtime::Scripts::Timeline::Behaviours::ElemTranslationBehaviour;
using ElemTranslationTrack = ::Animation::Runtime::Scripts::Timeline::Tracks::ElemTranslationTrack;

// ---- ImageColorTransform ---------------------------------------------------

class ImageColorTransformConfig : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Image> Image;
  engine::core::Color Color1{}, Color2{};
  engine::scene::AnimationCurve ColorCurve;
};

class ImageColorTransformBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                    engine::scene::Object* playerData) override;

  engine::scene::Ref<engine::scene::Image> image;
  engine::core::Color color1{}, color2{};
  engine::scene::AnimationCurve colorCurve;
};

class ImageColorTransformAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;

  engine::scene::ExposedReference Image;
  engine::core::Color Color1{}, Color2{};
  engine::scene::AnimationCurve ColorCurve;
};

/// Bound to an ImageColorTransformConfig.
class ImageColorTransformTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

// ---- NestedTimeLinePlayStopCustomControl -----------------------------------

class NestedTimeLinePlayStopCustomControlBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void OnBehaviourPlay(engine::scene::Playable&, const engine::scene::FrameData&) override;
  void PrepareFrame(engine::scene::Playable& playable, const engine::scene::FrameData&) override;
  void OnBehaviourPause(engine::scene::Playable& playable, const engine::scene::FrameData&) override;
  void OnGraphStop(engine::scene::Playable&) override;

  engine::scene::Ref<engine::scene::PlayableDirector> director;
};

class NestedTimeLinePlayStopCustomControlAsset final : public engine::scene::PlayableAsset {
 public:
  /// Resolves the director and gives the clip its duration.
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;

  engine::scene::ExposedReference directorReference;
};

class NestedTimeLinePlayStopCustomControlTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

// ---- ParticleSystemPlayStopCustomControl -----------------------------------

class ParticleSystemPlayStopCustomControlBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                    engine::scene::Object* playerData) override;
  void OnBehaviourPlay(engine::scene::Playable&, const engine::scene::FrameData&) override;
  void OnBehaviourPause(engine::scene::Playable&, const engine::scene::FrameData&) override;

 private:
  engine::scene::Ref<engine::scene::ParticleSystem> system;
};

class ParticleSystemPlayStopCustomControlAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable&) override {
    return std::make_unique<ParticleSystemPlayStopCustomControlBehaviour>();
  }
};

/// Bound to a particle system.
class ParticleSystemPlayStopCustomControlTrackAsset final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

// ---- NotificationReceiver --------------------------------------------------

/// On the object of a timeline director: every notification of the
/// director's first output raises SendNotification.
class NotificationReceiver final : public engine::scene::Behaviour, public engine::scene::INotificationReceiver {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnNotify(const engine::scene::Playable& origin, const engine::scene::INotification& notification) override;

  engine::rx::Observable<engine::rx::Unit> SendNotification() const { return sent.AsObservable(); }

 private:
  engine::rx::Subject<engine::rx::Unit> sent;
  engine::rx::Disposable played;
};

}  // namespace Lettora::Scripts::Runtime::Animations::Timeline
