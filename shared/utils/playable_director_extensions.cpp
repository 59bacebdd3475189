/*
 * Plays timelines as awaitable tasks or as tween sequences, and mutes their tracks by name.
 * ToAwaitable starts the director, polls Done until it holds or the token is cancelled, and on
 * cancellation leaves the timeline as the chosen behaviour says before throwing. EvaluateTime is
 * the shared way to show a given moment, used by the cancel paths and by the sequence's
 * completion. Both recursive muting forms go through MuteWalk, which visits nested timelines and
 * rebuilds the graphs.
 */
#include "shared/utils/playable_director_extensions.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Utils {

namespace {

using engine::scene::DirectorWrapMode;
using engine::scene::PlayableDirector;
using engine::scene::PlayState;

/// The smallest positive single-precision value, the tolerance of "already there".
constexpr double kEpsilon = 1.401298464324817e-45;

// A paused or stopped director counts as done. In Hold mode it still reports playing at its end,
// so the time decides: with a duration of 2, it is done once the time reaches 2.
bool Done(const PlayableDirector& timeline) {
  return timeline.State() != PlayState::Playing ||
         (timeline.ExtrapolationMode() == DirectorWrapMode::Hold && timeline.Duration() <= timeline.Time());
}

/// Walks the root tracks; for each control clip, applies `walk` to the
/// director it drives, then lets `mute` set the track's flag; rebuilds last.
void MuteWalk(PlayableDirector& timeline, const std::function<void(engine::scene::TrackAsset&)>& mute,
              const std::function<void(PlayableDirector&)>& walk) {
  const auto& asset = timeline.GetPlayableAsset();
  // A director without an asset is left alone, without even a rebuild.
  if (!asset) return;
  for (const auto& track : asset->RootTracks()) {
    for (const auto& clip : track->Clips()) {
      auto* control = dynamic_cast<engine::scene::ControlPlayableAsset*>(clip.asset.get());
      if (!control) continue;
      // The reference lookup below comes after this, so that it runs on a director with a valid
      // graph.
      if (!timeline.GraphValid()) timeline.RebuildGraph();
      auto* source = dynamic_cast<engine::scene::GameObject*>(timeline.GetReferenceValue(control->sourceGameObject.name));
      if (!source) continue;
      // The nested timeline finishes its own walk and rebuild before this track's flag is set.
      if (auto* nested = source->GetComponent<PlayableDirector>()) walk(*nested);
    }
    mute(*track);
  }
  // Mute flags take effect at a graph build, so the rebuild has to follow the last track.
  timeline.RebuildGraph();
}

}  // namespace

engine::tasks::Task<> PlayableDirectorExtensions::ToAwaitable(PlayableDirector& timeline,
                                                              engine::tasks::CancellationToken token,
                                                              TimelineTaskCancelBehavior cancelBehavior, float speed) {
  if (!timeline.IsActiveAndEnabled()) {
    engine::core::Log::Error("Tried to Play an Inactive timeline");
    co_return;
  }
  // Held so that a director destroyed during the wait stays readable (it stops when destroyed).
  const std::shared_ptr<PlayableDirector> held = timeline.Shared<PlayableDirector>();
  // Play comes before SetSpeed because the speed belongs to the graph being played.
  held->Play();
  held->SetSpeed(speed);
  // Suppressing the exception lets the code below run on cancellation. The lambda may refer to
  // `held`, which lives in the coroutine until the wait is over.
  co_await engine::tasks::SuppressCancellationThrow(engine::tasks::WaitUntil([&] { return Done(*held); }, token));
  // The token decides, not the way the wait ended: a timeline that finished is still treated as
  // cancelled if the token is cancelled by now.
  if (!token.IsCancellationRequested()) co_return;

  // The engine puts the time back to the initial time when it stops, so the
  // test of "already there" reads the time the timeline stood at.
  const double stoodAt = held->Time();
  switch (cancelBehavior) {
    case TimelineTaskCancelBehavior::Continue:
      break;
    case TimelineTaskCancelBehavior::Stop:
      held->Stop();
      break;
    case TimelineTaskCancelBehavior::StopAndSetStart:
      held->Stop();
      // When the timeline already stood at the target, it is first shown half way, so that the
      // final evaluation is a real change of time. With an initial time of 0 and a duration of 4,
      // that means evaluating 2 and then 0. The tolerance is so small that in practice only equal
      // times match.
      if (std::abs(stoodAt - held->InitialTime()) <= kEpsilon) EvaluateTime(*held, held->Duration() / 2);
      EvaluateTime(*held, held->InitialTime());
      break;
    case TimelineTaskCancelBehavior::StopAndSetEnd:
      held->Stop();
      // The same detour for the end: a timeline of duration 4 that stood at 4 is shown at 2, then
      // at 4.
      if (std::abs(stoodAt - held->Duration()) <= kEpsilon) EvaluateTime(*held, held->Duration() / 2);
      EvaluateTime(*held, held->Duration());
      break;
    // An unlisted value throws before anything is stopped, so the timeline plays on.
    default:
      throw std::invalid_argument("[PlayableDirectorExtensions] " +
                                  std::to_string(static_cast<int32_t>(cancelBehavior)) + " not managed");
  }
  // Reached by all four listed behaviours, Continue included: the caller sees a cancellation even
  // if the timeline keeps playing.
  throw engine::tasks::OperationCanceledException(token);
}

// Manual mode must be set before the time, so that the director's own clock has no part in the
// evaluation; the previous mode is put back afterwards.
void PlayableDirectorExtensions::EvaluateTime(PlayableDirector& timeline, double time) {
  const auto mode = timeline.TimeUpdateMode();
  timeline.SetTimeUpdateMode(engine::scene::DirectorUpdateMode::Manual);
  timeline.SetTime(time);
  timeline.Evaluate();
  timeline.SetTimeUpdateMode(mode);
}

// The callbacks sit on the inner sequence, so the outer one is returned without any of its own.
engine::tween::Sequence PlayableDirectorExtensions::GetSequenceFromPlayable(engine::tween::TweenManager& tweens,
                                                                            PlayableDirector& timeline) {
  engine::tween::Sequence sequence = tweens.CreateSequence();
  engine::tween::Sequence inner = tweens.CreateSequence();
  // The callbacks run later, when the director may be gone, so each asks the reference again and
  // does nothing on null.
  engine::scene::Ref<PlayableDirector> director(timeline);
  inner.OnStart([director] {
    if (auto* d = director.Get()) d->Play();
  });
  // The length is fixed here, when the sequence is built; a later change of the timeline's
  // duration does not alter it.
  inner.AppendInterval(timeline.Duration());
  inner.OnComplete([director] {
    auto* d = director.Get();
    if (!d) return;
    d->Stop();
    EvaluateTime(*d, d->Duration());
    d->Stop();
  });
  sequence.Append(inner);
  return sequence;
}

engine::rx::Observable<PlayableDirector*> PlayableDirectorExtensions::GetStreamPlayablePlayed(PlayableDirector& t) {
  return t.Played();
}
engine::rx::Observable<PlayableDirector*> PlayableDirectorExtensions::GetStreamPlayablePaused(PlayableDirector& t) {
  return t.Paused();
}
engine::rx::Observable<PlayableDirector*> PlayableDirectorExtensions::GetStreamPlayableStopped(PlayableDirector& t) {
  return t.Stopped();
}

// Sets the flags without rebuilding and without entering control clips. Several tracks may share
// the name, and each of them is set.
void PlayableDirectorExtensions::MuteRootTracks(PlayableDirector& timeline, const std::string& name, bool mute) {
  const auto& asset = timeline.GetPlayableAsset();
  if (!asset) return;
  for (const auto& track : asset->RootTracks()) {
    if (track->Name() == name) track->SetMuted(mute);
  }
}

void PlayableDirectorExtensions::MuteRootTracksAndSubControlTracks(PlayableDirector& timeline, const std::string& name,
                                                                   bool mute) {
  MuteWalk(
      timeline,
      [&](engine::scene::TrackAsset& track) {
        if (track.Name() == name) track.SetMuted(mute);
      },
      [&](PlayableDirector& nested) { MuteRootTracksAndSubControlTracks(nested, name, mute); });
}

// Pairs are applied in list order: {"A", true} followed by {"A", false} leaves track A unmuted. A
// track that no pair names keeps its flag.
void PlayableDirectorExtensions::MuteRootTracksAndSubControlTracks(
    PlayableDirector& timeline, const std::vector<std::pair<std::string, bool>>& tracks) {
  MuteWalk(
      timeline,
      [&](engine::scene::TrackAsset& track) {
        for (const auto& [name, mute] : tracks) {
          if (track.Name() == name) track.SetMuted(mute);
        }
      },
      [&](PlayableDirector& nested) { MuteRootTracksAndSubControlTracks(nested, tracks); });
}

}  // namespace Lettora::Scripts::Runtime::Utils
