/*
 * Samples and plays legacy clips, and evaluates or plays timelines through a director, turning
 * their end or progress into tasks and observables. Legacy calls resolve a clip name to its state;
 * sampling borrows that state for one pose and then puts it back. Timeline calls bind the tracks
 * first, so a missing asset or director, or a short binding list, throws before the director
 * evaluates or plays. The event streams copy the asset when they are built and filter the
 * director's signals against that copy.
 */
#include "ui/widgets/timeline/animation_data.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/rx/first.h"
#include "engine/rx/select.h"
#include "engine/rx/timer.h"
#include "engine/rx/where.h"
#include "engine/tasks/waits.h"
#include "foundations/result/argument_errors.h"
#include "platform/net/http_exceptions.h"

namespace Brovik::Animations {

namespace {

using engine::rx::Unit;
using engine::scene::PlayableDirector;

// The empty name is resolved before the lookup, so the error names the clip actually searched for,
// even when it is the default one.
engine::scene::AnimationState& StateOf(engine::scene::Animation& animation, std::string_view clipName) {
  const std::string name = clipName.empty() ? animation.DefaultClip() : std::string(clipName);
  engine::scene::AnimationState* state = animation.State(name);
  if (state == nullptr) throw std::out_of_range("The animation has no clip \"" + name + "\"");
  return *state;
}

engine::scene::Animation& Required(const engine::scene::Ref<engine::scene::Animation>& ref) {
  engine::scene::Animation* animation = ref.Get();
  if (animation == nullptr) throw Brovik::Common::NullReferenceException();
  return *animation;
}

const char* ModeName(engine::scene::DirectorUpdateMode mode) {
  switch (mode) {
    case engine::scene::DirectorUpdateMode::DSPClock: return "DSPClock";
    case engine::scene::DirectorUpdateMode::GameTime: return "GameTime";
    case engine::scene::DirectorUpdateMode::UnscaledGameTime: return "UnscaledGameTime";
    case engine::scene::DirectorUpdateMode::Manual: return "Manual";
  }
  // Reached by a value outside the cases above; running off the end of a non-void function would
  // be undefined behaviour.
  return "Unknown";
}

}  // namespace

void LegacyAnimationExtension::Sample(engine::scene::Animation& animation, std::string_view clipName, float time) {
  engine::scene::AnimationState& state = StateOf(animation, clipName);
  const float oldTime = state.Time();
  const bool oldEnabled = state.Enabled();
  const float oldWeight = state.Weight();
  // Sample() takes no clip or time, so the state itself must carry them: enabled and at full
  // weight for this one call, then restored from the values saved above.
  state.SetTime(time);
  state.SetEnabled(true);
  state.SetWeight(1);
  animation.Sample();
  state.SetEnabled(oldEnabled);
  state.SetWeight(oldWeight);
  state.SetTime(oldTime);
}

void LegacyAnimationExtension::SampleNormalized(engine::scene::Animation& animation, std::string_view clipName,
                                                float normalizedTime) {
  engine::scene::AnimationState& state = StateOf(animation, clipName);
  const float oldTime = state.Time();
  const bool oldEnabled = state.Enabled();
  const float oldWeight = state.Weight();
  // This moves the same clock that Time() reads, so saving seconds is enough to undo it. On a 1 s
  // clip, 0.5 samples the pose at 0.5 s.
  state.SetNormalizedTime(normalizedTime);
  state.SetEnabled(true);
  state.SetWeight(1);
  animation.Sample();
  state.SetEnabled(oldEnabled);
  state.SetWeight(oldWeight);
  state.SetTime(oldTime);
}

engine::tasks::Task<> LegacyAnimationExtension::WhilePlaying(engine::scene::Animation& animation) {
  // The coroutine outlives the call, so it keeps a Ref and asks it again after each frame; the
  // reference parameter could dangle once the component is destroyed. A destroyed component ends
  // the wait.
  engine::scene::Ref<engine::scene::Animation> watched = &animation;
  co_await engine::tasks::NextFrame();
  while (watched.Get() != nullptr && watched.Get()->IsPlaying()) co_await engine::tasks::NextFrame();
}

// Throws without a component, unlike Play, Stop and Rewind below.
void AnimationData::SetEnabled(bool enabled) const { Required(animation).SetEnabled(enabled); }

void AnimationData::Play() const {
  if (auto* target = animation.Get()) target->Play(clipName);
}

void AnimationData::Stop() const {
  if (auto* target = animation.Get()) target->Stop();
}

void AnimationData::Rewind() const {
  if (auto* target = animation.Get()) target->Rewind();
}

void AnimationData::Sample(float time) const { LegacyAnimationExtension::Sample(Required(animation), clipName, time); }

void AnimationData::SampleNormalized(float normalizedTime) const {
  LegacyAnimationExtension::SampleNormalized(Required(animation), clipName, normalizedTime);
}

std::optional<engine::tasks::Task<>> AnimationData::WhilePlaying() const {
  auto* target = animation.Get();
  if (target == nullptr) return std::nullopt;
  return LegacyAnimationExtension::WhilePlaying(*target);
}

void AnimationDataComponent::Play(bool rewind) const {
  // Rewinding has to come first: Play alone lets a running clip go on. With "Grow" at 0.5 s,
  // Play(true) returns it to 0 and Play(false) leaves it at 0.5 s.
  if (rewind) data.Rewind();
  data.Play();
}

PlayableDirector& PlayableAssetData::Director() const {
  PlayableDirector* target = director.Get();
  if (target == nullptr) throw Brovik::Common::NullReferenceException();
  return *target;
}

void PlayableAssetData::SetBindings() const {
  if (asset == nullptr) throw Brovik::Common::NullReferenceException();
  PlayableDirector& target = Director();
  const auto& tracks = asset->RootTracks();
  // Checked before the loop, so a short list throws without binding any track. An empty reference
  // still counts as an entry and binds null to its track.
  if (bindings.size() < tracks.size()) {
    throw Brovik::Common::ArgumentOutOfRangeException(
        "bindings", std::to_string(bindings.size()) + " bindings for " + std::to_string(tracks.size()) + " outputs");
  }
  for (size_t i = 0; i < tracks.size(); ++i) target.SetGenericBinding(*tracks[i], bindings[i].Get());
}

void PlayableAssetData::EvaluateFrame(double time) const {
  SetBindings();
  PlayableDirector& target = Director();
  // Evaluate() takes no arguments and works from the director's own asset and time, so both are
  // set before it.
  target.SetPlayableAsset(asset);
  target.SetTime(time);
  target.Evaluate();
}

void PlayableAssetData::EvaluateLastFrame() const {
  // SetBindings() makes the same check, but Duration() is read before that call is reached.
  if (asset == nullptr) throw Brovik::Common::NullReferenceException();
  EvaluateFrame(asset->Duration());
}

void PlayableAssetData::Play(engine::scene::DirectorWrapMode wrapMode) const {
  SetBindings();
  PlayableDirector& target = Director();
  // A director keeps its time from earlier use, for example 1.0 after EvaluateLastFrame() on a 1 s
  // asset, so it is reset before playing.
  target.SetTime(0);
  target.Play(asset, wrapMode);
}

engine::rx::Observable<Unit> PlayableAssetData::PlayThenWhilePlayingAsObservable() const {
  // Playback starts when this method is called, not on subscription, so a stop that happens before
  // the caller subscribes is missed. With None the director stops by itself at the end of the
  // asset.
  Play(engine::scene::DirectorWrapMode::None);
  return Director().Stopped() | engine::rx::First() | engine::rx::Select([](PlayableDirector*) { return Unit{}; });
}

engine::rx::Observable<Unit> PlayableAssetData::PlayThenAtProgressAsObservable(float normalizedProgress,
                                                                               engine::scene::DirectorWrapMode wrapMode,
                                                                               const engine::rx::TimeScheduler& scheduler) const {
  PlayableDirector& target = Director();
  // The delay below is counted by the scheduler, not read from the director, so the two must
  // advance on the same clock.
  if (target.TimeUpdateMode() != engine::scene::DirectorUpdateMode::GameTime) {
    throw Brovik::Common::Net::Http::Exceptions::NotSupportedException(std::string("Unsupported director update mode ") +
                                                                       ModeName(target.TimeUpdateMode()));
  }
  Play(wrapMode);
  // Read after Play(), when the director holds this asset. For a 1 s asset, 0.5 gives 0.5 s, 1.5
  // gives 1 s and -1 gives 0. The timer does not follow the director: pausing or stopping it
  // neither delays nor cancels the emission.
  const double delay = target.Duration() * std::clamp(double(normalizedProgress), 0.0, 1.0);
  return engine::rx::Timer(engine::rx::Duration(delay), scheduler) | engine::rx::Select([](int64_t) { return Unit{}; });
}

engine::rx::Observable<Unit> PlayableAssetData::DirectorStartedAsObservable() const {
  // The lambda holds its own shared pointer instead of `this`: the stream keeps the asset alive,
  // may outlive this object and ignores later changes to the field.
  auto watched = asset;
  return Director().Played() | engine::rx::Where([watched](PlayableDirector* d) { return d->GetPlayableAsset() == watched; }) |
         engine::rx::Select([](PlayableDirector*) { return Unit{}; });
}

engine::rx::Observable<Unit> PlayableAssetData::DirectorPausedAsObservable(bool anyAsset, bool) const {
  // The director's asset is compared when the signal arrives, not when the stream is built;
  // `anyAsset` skips the comparison.
  auto watched = asset;
  return Director().Paused() |
         engine::rx::Where([watched, anyAsset](PlayableDirector* d) { return anyAsset || d->GetPlayableAsset() == watched; }) |
         engine::rx::Select([](PlayableDirector*) { return Unit{}; });
}

engine::rx::Observable<Unit> PlayableAssetData::DirectorStoppedAsObservable(bool anyAsset, bool) const {
  auto watched = asset;
  return Director().Stopped() |
         engine::rx::Where([watched, anyAsset](PlayableDirector* d) { return anyAsset || d->GetPlayableAsset() == watched; }) |
         engine::rx::Select([](PlayableDirector*) { return Unit{}; });
}

engine::rx::Observable<Unit> PlayableAssetData::DirectorDeactivatedAsObservable(bool anyAsset, bool raiseOnDestroyed,
                                                                                bool) const {
  auto watched = asset;
  // The signal can arrive when the director is already gone, so the filter asks this Ref instead
  // of using the pointer it is handed. For a destroyed director there is no asset to compare, and
  // `raiseOnDestroyed` alone decides, whatever `anyAsset` says.
  engine::scene::Ref<PlayableDirector> ref = director;
  return Director().Deactivated() | engine::rx::Where([watched, anyAsset, raiseOnDestroyed, ref](PlayableDirector*) {
           const PlayableDirector* live = ref.Get();
           if (live == nullptr) return raiseOnDestroyed;
           return anyAsset || live->GetPlayableAsset() == watched;
         }) |
         engine::rx::Select([](PlayableDirector*) { return Unit{}; });
}

void PlayableAssetDataComponent::Play(int idx, engine::scene::DirectorWrapMode mode) const {
  // With two entries, 0 and 1 pass while -1 and 2 throw; an empty list rejects every index.
  if (idx < 0 || size_t(idx) >= _datas.size()) {
    throw Brovik::Common::ArgumentOutOfRangeException("idx", "Index was out of range.");
  }
  _datas[size_t(idx)].Play(mode);
}

}  // namespace Brovik::Animations
