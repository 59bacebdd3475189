/*
 * Timeline clip behaviours that turn a clip's time into motion, colour, fades or playback of
 * another object. An asset's `CreateBehaviour` resolves scene references and hands them to its
 * behaviour; other behaviours take their target from the `playerData` passed to `ProcessFrame` and
 * keep it for the callbacks that receive none. Per-frame work happens in `ProcessFrame` or
 * `PrepareFrame`, while pause and stop callbacks settle the final state or release what was
 * created. Arriving icons push a notification to the playable's output, and `NotificationReceiver`
 * turns what reaches its director's first output into an observable signal.
 */
#include "meta/rewards/playables/reward_playables.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Lettora::Scripts::Runtime::Animations::Timeline {

namespace {

using ::Animation::Runtime::Scripts::Timeline::ResolveAs;
using engine::core::Clamp01;
using engine::core::Vector3;

/// The centre of `point` plus `offset` (in its own units), as seen by `from`,
/// brought onto `plane`'s plane through `through`.
bool ScreenCrossing(const engine::scene::RectTransform& point, engine::core::Vector2 offset,
                    const engine::scene::Camera* from, const engine::scene::RectTransform& plane,
                    const engine::scene::Camera* through, Vector3& world) {
  // The rectangle's centre need not be its pivot: the offset is a move in the rectangle's own units.
  const Vector3 shifted = point.WorldCenter() + (point.TransformPoint({offset.x, offset.y, 0}) - point.TransformPoint({0, 0, 0}));
  // The screen point is the link between the two cameras: `from` projects the world position to
  // it, then `through` casts it back onto the plane. The result appears through `through` where
  // the original appears through `from`. When the cast fails, callers must not use `world`.
  const auto screen = engine::scene::RectTransformUtility::WorldToScreenPoint(from, shifted);
  return engine::scene::RectTransformUtility::ScreenPointToWorldPointInRectangle(plane, screen, through, world);
}

// Strictly greater: a clip paused at exactly its duration does not count as past the end.
bool PastTheEnd(const engine::scene::Playable& playable) { return playable.GetTime() > playable.GetDuration(); }

}  // namespace

// The string is static because the caller receives a reference to it.
const std::string& BumpNotification::Id() const {
  static const std::string id = "BumpNotification";
  return id;
}

// One immutable object serves every icon, so a push shares a pointer instead of allocating a
// notification.
std::shared_ptr<const BumpNotification> BumpNotification::Instance() {
  static const auto instance = std::make_shared<const BumpNotification>();
  return instance;
}

// ---- GainResources -------------------------------------------------------

std::unique_ptr<engine::scene::PlayableBehaviour> GainResourcesAsset::CreateBehaviour(engine::scene::Playable& playable) {
  auto behaviour = std::make_unique<GainResourcesBehaviour>();
  behaviour->parent = ResolveAs<engine::scene::RectTransform>(playable, Parent);
  behaviour->startPoint = ResolveAs<engine::scene::RectTransform>(playable, StartPoint);
  behaviour->endPoint = ResolveAs<engine::scene::RectTransform>(playable, EndPoint);
  behaviour->startCamera = ResolveAs<engine::scene::Camera>(playable, StartCamera);
  behaviour->endCamera = ResolveAs<engine::scene::Camera>(playable, EndCamera);
  behaviour->foregroundCamera = ResolveAs<engine::scene::Camera>(playable, ForegroundCamera);
  behaviour->config = ResolveAs<GainResourcesConfig>(playable, Config);
  behaviour->icon = Icon;
  behaviour->curve = Curve;
  behaviour->alphaCurve = AlphaCurve;
  behaviour->lazyInstantiate = LazyInstantiate;
  behaviour->immediateDestroy = ImmediateDestroy;
  return behaviour;
}

// `ProcessFrame` tests this before `Progress` dereferences `config`, and both creation hooks test
// it before `CreateIcons` dereferences the points and the parent.
bool GainResourcesBehaviour::Ready() const {
  return startPoint && startCamera && endPoint && endCamera && parent && foregroundCamera && config;
}

void GainResourcesBehaviour::OnGraphStart(engine::scene::Playable&) {
  if (Ready() && !lazyInstantiate) CreateIcons();
}

// Counterpart of `OnGraphStart`: `lazyInstantiate` decides which of the two hooks creates the
// icons, either with the graph or only when the clip begins.
void GainResourcesBehaviour::OnBehaviourPlay(engine::scene::Playable&, const engine::scene::FrameData&) {
  if (Ready() && lazyInstantiate) CreateIcons();
}

void GainResourcesBehaviour::CreateIcons() {
  if (!icon) return;
  engine::scene::RectTransform& plane = *parent;
  // Both ends of the flight are computed once, here; points or cameras that move later do not bend
  // the path. If either crossing fails no icon is made, `IconCount()` stays 0 and the frame loop
  // has nothing to place.
  if (!ScreenCrossing(*startPoint, {}, startCamera.Get(), plane, foregroundCamera.Get(), start) ||
      !ScreenCrossing(*endPoint, {}, endCamera.Get(), plane, foregroundCamera.Get(), end)) {
    return;
  }
  for (int i = 0; i < config->NbElems(); ++i) {
    engine::scene::GameObject& copy = engine::scene::Instantiate(*icon, plane);
    copy.GetTransform().SetPosition(start);
    // Icons stay transparent until `Place` gives them an alpha. A copy without a CanvasGroup still
    // adds an entry to `canvases`, because both vectors are read with the same index.
    auto* canvas = copy.GetComponent<engine::scene::CanvasGroup>();
    if (canvas) canvas->SetAlpha(0);
    icons.emplace_back(&copy);
    canvases.emplace_back(canvas);
  }
}

// Can be called repeatedly: pause, graph stop and playable destruction may each reach it, and once
// the vectors are cleared the next call does nothing.
void GainResourcesBehaviour::DestroyIcons() {
  for (const auto& copy : icons) {
    if (auto* object = copy.Get()) object->GetScene().Destroy(*object);
  }
  icons.clear();
  canvases.clear();
}

// Example with N = 3 and k = 0.5: the factor is 0.5 * 2 + 1 = 2, so at u = 0.5 the raw values are
// 1, 0.5 and 0: the first icon has arrived, the second is halfway, the third is about to leave. At
// u = 1 they are 2, 1.5 and 1, all clamped to 1. A single icon simply follows u.
float GainResourcesBehaviour::Progress(int i, float u) const {
  const int count = config->NbElems();
  const float k = config->Delta();
  return std::clamp((k * static_cast<float>(count - 1) + 1) * u - k * static_cast<float>(i), 0.0f, 1.0f);
}

// The position curve is clamped, so an overshooting curve cannot carry an icon beyond either end;
// the alpha curve's value is passed on unclamped.
void GainResourcesBehaviour::Place(int i, float progress) {
  if (auto* object = icons[static_cast<size_t>(i)].Get()) {
    object->GetTransform().SetPosition(start + (end - start) * Clamp01(curve.Evaluate(progress)));
  }
  if (auto* canvas = canvases[static_cast<size_t>(i)].Get()) canvas->SetAlpha(alphaCurve.Evaluate(progress));
}

void GainResourcesBehaviour::ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                                          engine::scene::Object*) {
  if (!Ready()) return;
  const auto duration = static_cast<float>(playable.GetDuration());
  // Guards the divisions below; written as a negation, it rejects NaN as well as zero and negative
  // durations.
  if (!(duration > 0)) return;
  const float u = std::min(static_cast<float>(playable.GetTime()), duration) / duration;
  const float before = std::min(static_cast<float>(playable.GetPreviousTime()), duration) / duration;
  for (int i = 0; i < IconCount(); ++i) {
    const float p = Progress(i, u);
    Place(i, p);
    // Fires on the frame that enters the last tenth: 0.85 to 0.92 sends, 0.92 to 0.97 does not. A
    // long frame from 0.5 straight to 1 still sends, since only the previous and current values
    // are compared. Playing backwards never sends, as the earlier value must be the one further
    // from 1.
    if (std::abs(p - 1) < 0.1f && std::abs(Progress(i, before) - 1) > 0.1f) {
      playable.Output().PushNotification(playable, BumpNotification::Instance());
    }
  }
}

// With `immediateDestroy` any pause removes the icons, even in mid-clip. Otherwise a pause past
// the end puts them at progress 1, which the last processed frame may have fallen short of, and an
// earlier pause leaves them where they are.
void GainResourcesBehaviour::OnBehaviourPause(engine::scene::Playable& playable, const engine::scene::FrameData&) {
  if (immediateDestroy) {
    DestroyIcons();
    return;
  }
  if (!PastTheEnd(playable)) return;
  for (int i = 0; i < IconCount(); ++i) Place(i, 1);
}

// ---- ElemTranslationAcrossScreen -------------------------------------------

void ElemTranslationAcrossScreenBehaviour::Apply(const engine::scene::Playable& playable) {
  ElemTranslationAcrossScreenConfig* settings = config.Get();
  // `MainCanvas` is missing from this test because it is optional: without it the element moves
  // but does not fade.
  if (!settings || !settings->Main || !settings->StartPoint || !settings->EndPoint || !settings->Parent) return;
  Vector3 from{}, to{};
  // Unlike the flying icons, both ends are recomputed on each call, so the element follows points
  // and cameras that move during the clip.
  if (!ScreenCrossing(*settings->StartPoint, settings->DecalStartPoint, settings->StartCamera.Get(), *settings->Parent,
                      settings->MainCamera.Get(), from) ||
      !ScreenCrossing(*settings->EndPoint, settings->DecalEndPoint, settings->EndCamera.Get(), *settings->Parent,
                      settings->MainCamera.Get(), to)) {
    return;
  }
  const double duration = playable.GetDuration();
  // A clip without a positive duration counts as finished. With a duration of 2, time 1.5 gives
  // 0.75 and time 3 gives 1.
  const float s = duration > 0 ? Clamp01(static_cast<float>(playable.GetTime() / duration)) : 1.0f;
  settings->Main->SetPosition(from + (to - from) * Clamp01(settings->Curve.Evaluate(s)));
  if (auto* canvas = settings->MainCanvas.Get()) canvas->SetAlpha(settings->AlphaCurve.Evaluate(s));
}

void ElemTranslationAcrossScreenBehaviour::ProcessFrame(engine::scene::Playable& playable,
                                                        const engine::scene::FrameData&,
                                                        engine::scene::Object* playerData) {
  // Stored because the pause and stop callbacks receive no `playerData`. A binding of another type
  // casts to null, and `Apply` then does nothing.
  config = dynamic_cast<ElemTranslationAcrossScreenConfig*>(playerData);
  Apply(playable);
}

void ElemTranslationAcrossScreenBehaviour::OnBehaviourPause(engine::scene::Playable& playable,
                                                            const engine::scene::FrameData&) {
  if (PastTheEnd(playable)) Apply(playable);
}

// No past-the-end test here: the element is placed for whatever time the playable reports at the
// stop.
void ElemTranslationAcrossScreenBehaviour::OnGraphStop(engine::scene::Playable& playable) { Apply(playable); }

// ---- ImageColorTransform ---------------------------------------------------

std::unique_ptr<engine::scene::PlayableBehaviour> ImageColorTransformAsset::CreateBehaviour(
    engine::scene::Playable& playable) {
  auto behaviour = std::make_unique<ImageColorTransformBehaviour>();
  behaviour->image = ResolveAs<engine::scene::Image>(playable, Image);
  behaviour->color1 = Color1;
  behaviour->color2 = Color2;
  behaviour->colorCurve = ColorCurve;
  return behaviour;
}

void ImageColorTransformBehaviour::ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                                                engine::scene::Object* playerData) {
  // A bound configuration overwrites the clip's own values on each frame, so edits to it show
  // during play; without one, the values copied from the asset stay in use.
  if (auto* bound = dynamic_cast<ImageColorTransformConfig*>(playerData)) {
    image = bound->Image;
    color1 = bound->Color1;
    color2 = bound->Color2;
    colorCurve = bound->ColorCurve;
  }
  auto* target = image.Get();
  const double duration = playable.GetDuration();
  if (!target || colorCurve.Length() == 0 || !(duration > 0)) return;
  target->SetColor(engine::core::Lerp(color1, color2, colorCurve.Evaluate(static_cast<float>(playable.GetTime() / duration))));
}

// ---- NestedTimeLinePlayStopCustomControl -----------------------------------

std::unique_ptr<engine::scene::PlayableBehaviour> NestedTimeLinePlayStopCustomControlAsset::CreateBehaviour(
    engine::scene::Playable& playable) {
  auto behaviour = std::make_unique<NestedTimeLinePlayStopCustomControlBehaviour>();
  behaviour->director = ResolveAs<engine::scene::PlayableDirector>(playable, directorReference);
  // The clip lasts as long as the nested timeline; an unresolved director leaves the duration
  // untouched.
  if (auto* nested = behaviour->director.Get()) playable.SetDuration(nested->Duration());
  return behaviour;
}

void NestedTimeLinePlayStopCustomControlBehaviour::OnBehaviourPlay(engine::scene::Playable&,
                                                                   const engine::scene::FrameData&) {
  if (auto* nested = director.Get()) nested->Play();
}

void NestedTimeLinePlayStopCustomControlBehaviour::PrepareFrame(engine::scene::Playable& playable,
                                                                const engine::scene::FrameData&) {
  auto* nested = director.Get();
  if (!nested) return;
  // The nested director is moved only when its clock differs from the clip's. Comparing as floats
  // ignores differences that exist only in double precision; from time 2 upwards neighbouring
  // floats lie further apart than FLT_EPSILON, so any two unequal floats trigger the move.
  if (std::abs(static_cast<float>(playable.GetTime()) - static_cast<float>(nested->Time())) > FLT_EPSILON) {
    nested->SetTime(playable.GetTime());
  }
}

void NestedTimeLinePlayStopCustomControlBehaviour::OnBehaviourPause(engine::scene::Playable& playable,
                                                                    const engine::scene::FrameData&) {
  auto* nested = director.Get();
  if (!nested) return;
  // The nested timeline is evaluated at the clip's time before it is held, so it rests on the
  // frame where the clip paused. The full stop is left to `OnGraphStop`.
  nested->SetTime(playable.GetTime());
  nested->Evaluate();
  nested->Pause();
}

void NestedTimeLinePlayStopCustomControlBehaviour::OnGraphStop(engine::scene::Playable&) {
  if (auto* nested = director.Get()) nested->Stop();
}

// ---- ParticleSystemPlayStopCustomControl -----------------------------------

void ParticleSystemPlayStopCustomControlBehaviour::ProcessFrame(engine::scene::Playable& playable,
                                                                const engine::scene::FrameData&,
                                                                engine::scene::Object* playerData) {
  // The first particle system found is kept, and later bindings are ignored while it remains set.
  // Until this has run, `OnBehaviourPlay` has no system to start, so the start further down covers
  // the first play.
  if (!system) system = dynamic_cast<engine::scene::ParticleSystem*>(playerData);
  auto* particles = system.Get();
  if (!particles) {
    engine::core::Log::Warning("Particle System Not Assigned !");
    return;
  }
  // A system found idle in mid-clip is started and moved to the clip's time: entered at 1.5, it
  // continues from 1.5 instead of from its beginning. At time 0 nothing is started here.
  if (playable.GetTime() > 0 && !particles->IsPlaying()) {
    particles->Play();
    particles->SetTime(static_cast<float>(playable.GetTime()));
  }
}

void ParticleSystemPlayStopCustomControlBehaviour::OnBehaviourPlay(engine::scene::Playable&,
                                                                   const engine::scene::FrameData&) {
  if (auto* particles = system.Get()) particles->Play();
}

void ParticleSystemPlayStopCustomControlBehaviour::OnBehaviourPause(engine::scene::Playable&,
                                                                    const engine::scene::FrameData&) {
  if (auto* particles = system.Get()) particles->Stop();
}

// ---- NotificationReceiver --------------------------------------------------

void NotificationReceiver::Awake() {
  auto* director = GetComponent<engine::scene::PlayableDirector>();
  if (!director) return;
  // Output 0 is looked up at each `Played` event rather than once in `Awake`. The lambda captures
  // `this`, which is why `OnDestroy` disposes the subscription.
  played = director->Played().Subscribe([this](engine::scene::PlayableDirector* playing) {
    if (auto* output = playing->GetOutput(0)) output->AddNotificationReceiver(*this);
  });
}

void NotificationReceiver::OnDestroy() { played.Dispose(); }

// Neither argument is examined, so the kind of notification is lost: three icons arriving on this
// output raise three identical signals.
void NotificationReceiver::OnNotify(const engine::scene::Playable&, const engine::scene::INotification&) {
  if (sent.HasObservers()) sent.OnNext();
}

}  // namespace Lettora::Scripts::Runtime::Animations::Timeline
