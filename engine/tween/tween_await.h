#pragma once
/// Awaiting tweens and sequences from tasks, with a choice of what a cancelled
/// wait does to the animation.
///
/// | frame | what happens                                                         |
/// |-------|----------------------------------------------------------------------|
/// | N     | co_await AwaitForComplete(tween, ...): the coroutine suspends         |
/// | K     | Update: the tween completes (end value, OnComplete, OnKill); the      |
/// |       | coroutine goes on inside that update, the handle already inactive     |
/// | any   | the token is cancelled: inside Cancel() the tween is killed (stays    |
/// |       | where it is) or completed (end value, OnComplete, OnKill), then the   |
/// |       | coroutine goes on with OperationCanceledException at its await        |
///
/// - A tween that is not active (never made, or already ended) ends the wait at
///   once, normally; so does one that someone else kills or completes.
/// - A tween killed because its link expired ends the wait as cancelled: the
///   owner the code after the wait would touch is gone.
/// - A token cancelled before the call applies the behaviour at once.
/// - Await animations that are not inside a sequence: a nested one cannot be
///   killed or completed on its own.
/// Warning: the TweenManager must outlive every wait on its animations.

#include <cstdint>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"

namespace engine::tween {

/// What a cancelled wait does to the animation it waits for.
enum class TweenCancelBehaviour : uint8_t {
  KillAndCancelAwait,      ///< stops it where it is; OnComplete never fires
  CompleteAndCancelAwait,  ///< jumps it to its end with its callbacks
};

/// Ends when `tween` ends (see above); cancelled by `token` as `behaviour` says.
tasks::Task<> AwaitForComplete(TweenHandle tween,
                               TweenCancelBehaviour behaviour = TweenCancelBehaviour::KillAndCancelAwait,
                               tasks::CancellationToken token = tasks::CancellationScope::Current());

}  // namespace engine::tween
