/*
 * Fills a parent with copies of a template and sends them, one behind the other, from a start to
 * an end point while a clip plays. Initialize fixes the two points and calls Spawn, either at
 * graph start or, for a lazy configuration, when the clip begins. ProcessFrame then turns clip
 * time into a progress for each copy and sets its position, scale and alpha. Leaving the clip may
 * destroy the copies or place them at the end. The copies and their canvas groups sit in two lists
 * with a common index, so both must grow and shrink together.
 */
#include "ui/widgets/timeline/populate_and_translate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace Animation::Runtime::Scripts::Timeline::Behaviours {

namespace {

using engine::core::Vector3;

Vector3 LerpVector(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// Guards the code that dereferences the configuration and its three anchors without further tests.
// The template is not part of it: Spawn checks that itself and logs its own message.
template <class T>
bool PopulateAndTranslateBaseBehaviour<T>::IsValid() const {
  const T* config = Config.Get();
  return config != nullptr && config->StartPoint.Get() != nullptr && config->EndPoint.Get() != nullptr &&
         config->Parent.Get() != nullptr;
}

// A missing configuration also goes to Initialize, so that it is reported at graph start.
template <class T>
void PopulateAndTranslateBaseBehaviour<T>::OnGraphStart(engine::scene::Playable&) {
  const T* config = Config.Get();
  if (config == nullptr || !config->LazyInstantiate) Initialize();
}

template <class T>
void PopulateAndTranslateBaseBehaviour<T>::OnBehaviourPlay(engine::scene::Playable& playable, const engine::scene::FrameData&) {
  // Gives OnBehaviourPause a time to compare with even if the clip is left before a frame of it
  // was processed.
  lastProcessedTime = playable.GetTime();
  const T* config = Config.Get();
  if (config != nullptr && config->LazyInstantiate) Initialize();
}

// Gathers all missing anchors into one message, for example "Config Coins - Start Point is null -
// Parent is null". The exception is logged and not thrown, so the caller carries on without
// copies.
template <class T>
void PopulateAndTranslateBaseBehaviour<T>::HandleConfigurationError() const {
  std::string detail;
  if (const T* config = Config.Get(); config == nullptr) {
    detail = "Config is null";
  } else {
    detail = "Config " + config->GetGameObject().Name();
    if (config->StartPoint.Get() == nullptr) detail += " - Start Point is null";
    if (config->EndPoint.Get() == nullptr) detail += " - End point is null";
    if (config->Parent.Get() == nullptr) detail += " - Parent is null";
  }
  engine::core::Log::Exception(std::make_exception_ptr(
      std::runtime_error("Impossible to initialize Populate and translate behaviour ! \"" + detail + "\"")));
}

template <class T>
void PopulateAndTranslateBaseBehaviour<T>::Initialize() {
  if (!IsValid()) {
    HandleConfigurationError();
    return;
  }
  const T& config = *Config.Get();
  // The centres are read once, so anchors that move later are not followed. Both must be set
  // before Spawn, which places the copies with GetLerpPos(0).
  startPos = config.StartPoint.Get()->WorldCenter();
  endPos = config.EndPoint.Get()->WorldCenter();
  Spawn();
}

template <class T>
void PopulateAndTranslateBaseBehaviour<T>::Spawn() {
  const T& config = *Config.Get();
  if (config.Template == nullptr) {
    engine::core::Log::Error("Populate and translate: no template to copy on " + config.GetGameObject().Name());
    return;
  }
  auto& parent = *config.Parent.Get();
  const Vector3 startScale = config.StartPoint.Get()->LocalScale();
  const Vector3 endScale = config.EndPoint.Get()->LocalScale();
  for (int i = 0; i < config.NbElems; ++i) {
    engine::scene::GameObject& copy = engine::scene::Instantiate(*config.Template, parent);
    copy.GetTransform().SetPosition(GetLerpPos(0));
    copy.GetTransform().SetLocalScale(LerpVector(startScale, endScale, engine::core::Clamp01(config.ScaleCurve.Evaluate(0))));
    currentAnimation.emplace_back(copy);
    auto* group = copy.GetComponent<engine::scene::CanvasGroup>();
    // Hides the copy until ProcessFrame or PlaceAtEnd sets its alpha; a copy without a canvas
    // group is visible at once.
    if (group != nullptr) group->SetAlpha(0);
    // Added even when the group is null, as otherwise the indices of the two lists would drift
    // apart.
    currentCanvas.emplace_back(group);
  }
}

// MoveCurve first bends the progress into m. The straight part is clamped, so an m of 1.2 stays on
// the end point, while the offset curves are evaluated at the unclamped 1.2.
template <class T>
Vector3 PopulateAndTranslateBaseBehaviour<T>::GetLerpPos(float lerp) const {
  const T& config = *Config.Get();
  const float m = config.MoveCurve.Evaluate(lerp);
  const Vector3 straight = LerpVector(startPos, endPos, engine::core::Clamp01(m));
  // The offsets follow the moved progress, not the element's own.
  return {straight.x + config.XCurve.Evaluate(m), straight.y + config.YCurve.Evaluate(m),
          straight.z + config.ZCurve.Evaluate(m)};
}

template <class T>
void PopulateAndTranslateBaseBehaviour<T>::ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                                                        engine::scene::Object*) {
  if (!IsValid()) return;
  T& config = *Config.Get();
  const float d = static_cast<float>(playable.GetDuration());
  // Both times are capped at the duration, so a frame that overruns the clip counts as its end.
  const float t = std::min(static_cast<float>(playable.GetTime()), d);
  const float p = std::min(static_cast<float>(playable.GetPreviousTime()), d);
  lastProcessedTime = playable.GetTime();
  // Runs before the copies are moved, so at the time of the call they still stand where the
  // previous frame put them.
  AnnounceArrivals(t, p, d);
  const float delta = config.Delta();
  // Stretches the clip's progress so that the last copy arrives just at its end. With a delta of
  // 0.5 and 3 copies the span is 2: at half time the copies are at 1, 0.5 and 0, and at the end 2,
  // 1.5 and 1 are all clamped to 1.
  const float span = delta * float(config.NbElems - 1) + 1;
  for (size_t i = 0; i < currentAnimation.size(); ++i) {
    const float lerp = std::clamp(span * t / d - delta * float(i), 0.f, 1.f);
    engine::scene::GameObject* element = currentAnimation[i].Get();
    // A copy that is gone keeps its slot, so the others keep their place in the stagger.
    if (element == nullptr) continue;
    element->GetTransform().SetPosition(GetLerpPos(lerp));
    const float s = config.ScaleCurve.Evaluate(lerp);
    element->GetTransform().SetLocalScale({s, s, s});
    if (auto* group = currentCanvas[i].Get()) group->SetAlpha(config.AlphaCurve.Evaluate(lerp));
  }
}

// Finds arrivals by comparing each copy's progress at p and at t, so no flag per copy is needed.
// With a span of 2, going from 0.4 to 0.5 of the clip takes the first copy from 0.8 to 1 and
// announces it; on the next frame its previous value is already 1 and it stays quiet. Copies that
// are gone are still counted, as only their index matters.
template <class T>
void PopulateAndTranslateBaseBehaviour<T>::AnnounceArrivals(float t, float p, float d) {
  T& config = *Config.Get();
  const float delta = config.Delta();
  const float span = delta * float(config.NbElems - 1) + 1;
  for (size_t i = 0; i < currentAnimation.size(); ++i) {
    const float lerp = std::clamp(span * t / d - delta * float(i), 0.f, 1.f);
    const float previous = std::clamp(span * p / d - delta * float(i), 0.f, 1.f);
    if (std::abs(lerp - 1) < Epsilon && std::abs(previous - 1) > Epsilon) config.SingleTranslateComplete();
  }
}

// Reads the configuration and its anchors unchecked, so the caller must have tested IsValid.
template <class T>
void PopulateAndTranslateBaseBehaviour<T>::PlaceAtEnd() {
  const T& config = *Config.Get();
  const Vector3 startScale = config.StartPoint.Get()->LocalScale();
  const Vector3 endScale = config.EndPoint.Get()->LocalScale();
  for (size_t i = 0; i < currentAnimation.size(); ++i) {
    engine::scene::GameObject* element = currentAnimation[i].Get();
    if (element == nullptr) continue;
    element->GetTransform().SetPosition(GetLerpPos(1));
    element->GetTransform().SetLocalScale(LerpVector(startScale, endScale, engine::core::Clamp01(config.ScaleCurve.Evaluate(1))));
    if (auto* group = currentCanvas[i].Get()) group->SetAlpha(config.AlphaCurve.Evaluate(1));
  }
}

template <class T>
void PopulateAndTranslateBaseBehaviour<T>::OnBehaviourPause(engine::scene::Playable& playable,
                                                            const engine::scene::FrameData&) {
  const T* config = Config.Get();
  // Comes first, so with this setting the copies go at any pause, even midway, and no remaining
  // arrival is announced.
  if (config != nullptr && config->ImmediateDestroy) {
    DestroyAll();
    return;
  }
  // A pause before the clip's end fails this test and leaves the copies where they are.
  if (IsValid() && playable.GetTime() > playable.GetDuration()) {
    // The frame that left the clip was not processed: what reached the end in it arrives now.
    const float d = static_cast<float>(playable.GetDuration());
    // Treats the clip's end as the present and the last processed time as the past: with a
    // duration of 1 and a last frame at 0.9, the copies that arrive between the two are announced.
    AnnounceArrivals(d, std::min(static_cast<float>(lastProcessedTime), d), d);
    // From now on the past is capped to the end too, so a second pause there announces nothing
    // again.
    lastProcessedTime = playable.GetTime();
    PlaceAtEnd();
  }
}

template <class T>
void PopulateAndTranslateBaseBehaviour<T>::DestroyAll() {
  for (const auto& ref : currentAnimation) {
    // Copies already destroyed elsewhere give null here and are skipped.
    if (engine::scene::GameObject* element = ref.Get()) element->GetScene().Destroy(*element);
  }
  currentAnimation.clear();
  currentCanvas.clear();
}

// The template's members are defined in this source file, so other files can link against them
// only for the types instantiated here. A new configuration type needs its own line.
template class PopulateAndTranslateBaseBehaviour<Configs::PopulateAndTranslateConfig>;
template class PopulateAndTranslateBaseBehaviour<Configs::PopulateAndTranslateAcrossScreensConfig>;

// Start and end may be seen by different cameras, so their world centres cannot be used directly.
// Each centre is turned into a screen point by its own camera and then cast back through
// AnimationCamera onto the parent's plane, where the copies live. The rest of the animation works
// on these two points as usual.
void PopulateAndTranslateBaseAcrossScreensBehaviour::Initialize() {
  if (!IsValid()) {
    HandleConfigurationError();
    return;
  }
  const auto& config = *Config.Get();
  const engine::scene::RectTransform& plane = *config.Parent.Get();
  auto project = [&](const engine::scene::RectTransform& anchor, const engine::scene::Camera* seenBy) {
    const engine::core::Vector2 screen = engine::scene::RectTransformUtility::WorldToScreenPoint(seenBy, anchor.WorldCenter());
    Vector3 world{};
    // Used whether or not the point hit the plane, as the projection leaves it.
    engine::scene::RectTransformUtility::ScreenPointToWorldPointInRectangle(plane, screen, config.AnimationCamera.Get(), world);
    return world;
  };
  startPos = project(*config.StartPoint.Get(), config.StartCamera.Get());
  endPos = project(*config.EndPoint.Get(), config.EndCamera.Get());
  Spawn();
}

}  // namespace Animation::Runtime::Scripts::Timeline::Behaviours

namespace Animation::Runtime::Scripts::Timeline::Assets {

namespace {

// Accepts a reference to the configuration itself or to a game object that carries it. If neither
// fits, the empty result makes IsValid fail, and Initialize logs it.
template <class Config>
engine::scene::Ref<Config> ResolveConfig(engine::scene::Playable& playable, const engine::scene::ExposedReference& ref) {
  engine::scene::Object* object = playable.Resolve(ref);
  if (auto* config = dynamic_cast<Config*>(object)) return config;
  if (auto* owner = dynamic_cast<engine::scene::GameObject*>(object)) return owner->GetComponent<Config>();
  return {};
}

}  // namespace

std::unique_ptr<engine::scene::PlayableBehaviour> PopulateAndTranslateAsset::CreateBehaviour(engine::scene::Playable& playable) {
  auto behaviour = std::make_unique<Behaviours::PopulateAndTranslateBehaviour>();
  // Hands over a reference and no copied values, so a curve changed in the configuration during
  // play takes effect on the next frame.
  behaviour->Config = ResolveConfig<Configs::PopulateAndTranslateConfig>(playable, Config);
  return behaviour;
}

std::unique_ptr<engine::scene::PlayableBehaviour> PopulateAndTranslateAcrossScreensAsset::CreateBehaviour(
    engine::scene::Playable& playable) {
  auto behaviour = std::make_unique<Behaviours::PopulateAndTranslateBaseAcrossScreensBehaviour>();
  behaviour->Config = ResolveConfig<Configs::PopulateAndTranslateAcrossScreensConfig>(playable, Config);
  return behaviour;
}

}  // namespace Animation::Runtime::Scripts::Timeline::Assets
