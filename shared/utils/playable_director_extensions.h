#pragma once
/// PlayableDirectorExtensions: timelines played as awaitables with a chosen
/// behaviour on cancellation, jumps to a time, a timeline wrapped into a
/// tween sequence, the played, paused and stopped events as streams, and
/// track muting by name, also inside nested timelines.
///
/// ToAwaitable, in frames (the wait tests once per frame, in the Update pass,
/// before the scene's directors advance):
///
/// | frame | what happens                                                       |
/// |-------|--------------------------------------------------------------------|
/// | N     | Play, then the graph's speed; the director advances in N's pass     |
/// | K     | the director stops by itself (None) or reaches its end (Hold)       |
/// | K+1   | the await completes; Hold still reports playing                     |
/// | any   | the token is cancelled: the behaviour runs, then the caller gets    |
/// |       | OperationCanceledException (inside Cancel)                          |
///
/// A looping timeline ends only by cancellation or by an outside stop or
/// pause. A disabled or inactive director logs "Tried to Play an Inactive
/// timeline" and completes at once, normally, playing nothing.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/scene/director.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"

namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::Utils {

enum class TimelineTaskCancelBehavior : int32_t {
  Continue = 0,         ///< the timeline keeps playing
  Stop = 1,             ///< stopped where it is
  StopAndSetStart = 2,  ///< stopped and shown at its initial time
  StopAndSetEnd = 3,    ///< stopped and shown at its end
};

class PlayableDirectorExtensions {
 public:
  PlayableDirectorExtensions() = delete;

  /// Plays `timeline` at `speed` and completes when it is done. Raises
  /// std::invalid_argument "[PlayableDirectorExtensions] {0} not managed"
  /// instead of the cancellation for a behaviour outside the enumeration.
  static engine::tasks::Task<> ToAwaitable(engine::scene::PlayableDirector& timeline,
                                           engine::tasks::CancellationToken token,
                                           TimelineTaskCancelBehavior cancelBehavior, float speed);
  /// Shows the timeline at `time` once, whatever its update mode.
  static void EvaluateTime(engine::scene::PlayableDirector& timeline, double time);
  /// A sequence that plays the timeline, lasts its duration, then stops it
  /// shown at its end; the caller chains and plays it.
  static engine::tween::Sequence GetSequenceFromPlayable(engine::tween::TweenManager& tweens,
                                                         engine::scene::PlayableDirector& timeline);

  static engine::rx::Observable<engine::scene::PlayableDirector*> GetStreamPlayablePlayed(
      engine::scene::PlayableDirector& timeline);
  static engine::rx::Observable<engine::scene::PlayableDirector*> GetStreamPlayablePaused(
      engine::scene::PlayableDirector& timeline);
  static engine::rx::Observable<engine::scene::PlayableDirector*> GetStreamPlayableStopped(
      engine::scene::PlayableDirector& timeline);

  /// Mutes the root tracks named `name` (exact); effective at the next graph build.
  static void MuteRootTracks(engine::scene::PlayableDirector& timeline, const std::string& name, bool mute);
  /// The same in this timeline and every timeline its control clips drive, to
  /// any depth; each rebuilt at the end of its own walk.
  static void MuteRootTracksAndSubControlTracks(engine::scene::PlayableDirector& timeline, const std::string& name,
                                                bool mute);
  /// The list form: for each track, every matching pair in order, the last one winning.
  static void MuteRootTracksAndSubControlTracks(engine::scene::PlayableDirector& timeline,
                                                const std::vector<std::pair<std::string, bool>>& tracks);
};

}  // namespace Lettora::Scripts::Runtime::Utils
