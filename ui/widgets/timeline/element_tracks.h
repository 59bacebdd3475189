#pragma once
/// Two small timeline tracks: element translation (one transform moved
/// between two others, one curve per axis, following the anchors as they
/// move) and lerping (a number counted in a text from a start value to an end
/// value along a curve, in the player's language).
///
/// Counting frame (u = clip time / duration):
///
/// | case                        | the text                                        |
/// |-----------------------------|-------------------------------------------------|
/// | no text                     | untouched; "Trying to lerp with missing text" logged every frame |
/// | start == end                | that value, written once; nothing logged        |
/// | otherwise                   | lerp(start, end, clamp01(curve(u))) by the number rule |
///
/// Number rule: rounded half to even; with a localisation manager, grouped
/// in the current language without decimals, else the plain integer.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/di/inject.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "engine/scene/transform.h"
#include "platform/localisation/localization_manager.h"

namespace Animation::Runtime::Scripts::Timeline {

/// The number rule shared by the counting track and ElementLerpingConfig::SetText.
std::string FormatCountedNumber(float value, ::Localization::ILocalizationManager* localization);

/// A clip's exposed reference as the component it names: the object itself
/// when it is one, else that component of the named object (its transform for
/// a Transform); none when neither.
template <class T>
engine::scene::Ref<T> ResolveAs(engine::scene::Playable& playable, const engine::scene::ExposedReference& ref) {
  engine::scene::Object* object = playable.Resolve(ref);
  if (auto* target = dynamic_cast<T*>(object)) return target;
  if (auto* owner = dynamic_cast<engine::scene::GameObject*>(object)) {
    if constexpr (std::is_same_v<T, engine::scene::Transform>) {
      return &owner->GetTransform();
    } else {
      return owner->GetComponent<T>();
    }
  }
  return {};
}

}  // namespace Animation::Runtime::Scripts::Timeline

namespace Animation::Runtime::Scripts::Timeline::Configs {

class ElemTranslationConfig : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Transform> Main;
  engine::scene::Ref<engine::scene::Transform> Start;
  engine::scene::Ref<engine::scene::Transform> End;
  engine::scene::AnimationCurve XCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  engine::scene::AnimationCurve YCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  engine::scene::AnimationCurve ZCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
};

class ElementLerpingConfig : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<::Localization::ILocalizationManager>>;
  void Construct(std::shared_ptr<::Localization::ILocalizationManager> localization) {
    LocalizationManager = std::move(localization);
  }
  /// Writes the value by the number rule.
  void SetText(float value);

  std::shared_ptr<::Localization::ILocalizationManager> LocalizationManager;
  engine::scene::Ref<engine::scene::Text> text;
  engine::scene::AnimationCurve Curve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1);
  float StartValue = 0;
  float EndValue = 0;
};

/// Nothing uses it.
class TranslateConfig {};

}  // namespace Animation::Runtime::Scripts::Timeline::Configs

namespace Animation::Runtime::Scripts::Timeline::Behaviours {

class ElemTranslationBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                    engine::scene::Object* playerData) override;

  engine::scene::Ref<engine::scene::Transform> main, start, end;
  engine::scene::AnimationCurve xCurve, yCurve, zCurve;
};

class LerpingBehaviour final : public engine::scene::PlayableBehaviour {
 public:
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&, engine::scene::Object*) override;

  engine::scene::Ref<engine::scene::Text> text;
  engine::scene::AnimationCurve learpingCurve;
  std::shared_ptr<::Localization::ILocalizationManager> LocalizationManager;
  float StartValue = 0;
  float EndValue = 0;

 private:
  bool equalValueWritten = false;
};

}  // namespace Animation::Runtime::Scripts::Timeline::Behaviours

namespace Animation::Runtime::Scripts::Timeline::Assets {

class ElemTranslationAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;
  engine::scene::ExposedReference main, start, end;
  engine::scene::AnimationCurve xCurve, yCurve, zCurve;
};

/// Copies the configuration's values when the graph is built: a change of
/// StartValue or EndValue afterwards is not seen until the next graph.
class ElemLerpingAsset final : public engine::scene::PlayableAsset {
 public:
  std::unique_ptr<engine::scene::PlayableBehaviour> CreateBehaviour(engine::scene::Playable& playable) override;
  engine::scene::ExposedReference config;
};

}  // namespace Animation::Runtime::Scripts::Timeline::Assets

namespace Animation::Runtime::Scripts::Timeline::Tracks {

/// Bound to an ElemTranslationConfig, which replaces its clips' settings every frame.
class ElemTranslationTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};
class LerpingTrack final : public engine::scene::TrackAsset {
 public:
  using engine::scene::TrackAsset::TrackAsset;
};

}  // namespace Animation::Runtime::Scripts::Timeline::Tracks
