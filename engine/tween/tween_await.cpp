#include "engine/tween/tween_await.h"

#include <memory>

#include "engine/tasks/completion_source.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {
namespace {

void Apply(TweenHandle& tween, TweenCancelBehaviour behaviour) {
  if (behaviour == TweenCancelBehaviour::CompleteAndCancelAwait) {
    tween.Complete();
  } else {
    tween.Kill();
  }
}

}  // namespace

tasks::Task<> AwaitForComplete(TweenHandle tween, TweenCancelBehaviour behaviour, tasks::CancellationToken token) {
  TweenManager* tweens = tween.Manager();
  if (tweens == nullptr || !tween.IsActive()) co_return;
  if (token.IsCancellationRequested()) {
    Apply(tween, behaviour);
    throw tasks::OperationCanceledException(token);
  }
  // Shared with the hook: when a cancellation lands while the tween's end is
  // being reported, the hook can still run after this frame has gone.
  auto ended = std::make_shared<tasks::TaskCompletionSource<TweenEnd>>();
  const uint64_t hook = tweens->WhenEnds(tween, [ended](TweenEnd end) { ended->TrySetResult(end); });
  TweenEnd end = TweenEnd::Completed;
  bool canceled = false;
  try {
    end = co_await ended->Wait(token);
  } catch (const tasks::OperationCanceledException&) {
    canceled = true;
  }
  if (canceled) {
    tweens->RemoveEndHook(tween, hook);
    Apply(tween, behaviour);
    throw tasks::OperationCanceledException(token);
  }
  if (end == TweenEnd::OwnerGone) throw tasks::OperationCanceledException();
}

}  // namespace engine::tween
