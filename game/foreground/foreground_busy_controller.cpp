/*
 * Fades a grey background and a spinner in and out together, or switches them at once. SetBusy and
 * SetBusyAsync both go through CancelAndRenew first, so at most one fade holds a live token and
 * the newest switch decides the end state. A fade that runs to its end is settled by
 * SetBusyInternal; a cancelled one leaves its alpha for the next to start from.
 */
#include "game/foreground/foreground_busy_controller.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/when_all.h"
#include "engine/tween/helpers.h"

namespace Lettora::Scripts::Runtime::Foreground {

using engine::tasks::CancellationToken;
using engine::tasks::Task;
using engine::tween::TweenCancelBehaviour;

ForegroundBusyController::ForegroundBusyController(std::shared_ptr<engine::scene::RectTransform> greyBackgroundRoot,
                                                   std::shared_ptr<engine::scene::CanvasGroup> greyBackgroundCanvasGroup,
                                                   std::shared_ptr<engine::scene::RectTransform> spinnerRoot,
                                                   std::shared_ptr<engine::scene::CanvasGroup> spinnerCanvasGroup,
                                                   std::shared_ptr<engine::tween::TweenManager> tweens)
    : greyBackgroundRoot(greyBackgroundRoot.get()),
      greyBackgroundCanvasGroup(greyBackgroundCanvasGroup.get()),
      spinnerRoot(spinnerRoot.get()),
      spinnerCanvasGroup(spinnerCanvasGroup.get()),
      tweens(std::move(tweens)) {}

void ForegroundBusyController::SetBusy(bool isBusy) {
  CancelAndRenew();
  SetBusyInternal(isBusy);
}

Task<> ForegroundBusyController::BusyWhile(Task<> task) {
  SetBusyAsync(true).Forget();
  std::exception_ptr failure;
  try {
    co_await std::move(task);
  } catch (...) {
    failure = std::current_exception();
  }
  // Started for every ending before a stored exception is passed on, and not awaited, so the
  // caller gets the outcome while the fade-out still runs.
  SetBusyAsync(false).Forget();
  if (failure) std::rethrow_exception(failure);
}

void ForegroundBusyController::Dispose() {
  if (!cancellationTokenSource.IsDisposed()) {
    cancellationTokenSource.Cancel();
    cancellationTokenSource.Dispose();
  }
}

void ForegroundBusyController::CancelAndRenew() {
  // A disposed source is left alone: assigning a fresh one would make IsDisposed false and bring
  // fades back after Dispose.
  if (cancellationTokenSource.IsDisposed()) return;
  cancellationTokenSource.Cancel();
  // A cancelled source stays cancelled, so the next fade needs a new one.
  cancellationTokenSource = engine::tasks::CancellationTokenSource();
}

void ForegroundBusyController::SetBusyInternal(bool isBusy) {
  if (!Live()) return;
  const float alpha = isBusy ? 1.0f : 0.0f;
  greyBackgroundCanvasGroup->SetAlpha(alpha);
  greyBackgroundRoot->GetGameObject().SetActive(isBusy);
  spinnerCanvasGroup->SetAlpha(alpha);
  spinnerRoot->GetGameObject().SetActive(isBusy);
}

Task<> ForegroundBusyController::SetBusyAsync(bool isBusy) {
  if (cancellationTokenSource.IsDisposed()) co_return;
  CancelAndRenew();
  // The token must be taken after CancelAndRenew, or the fade would start out cancelled.
  const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(
      FadeAsync(isBusy ? 1.0f : 0.0f, cancellationTokenSource.Token(), TweenCancelBehaviour::KillAndCancelAwait));
  // A cancelled fade only means a newer switch took over from where it stopped.
  if (!cancelled) SetBusyInternal(isBusy);
}

Task<> ForegroundBusyController::FadeAsync(float alphaTarget, CancellationToken token,
                                           TweenCancelBehaviour tweenCancelBehaviour) {
  if (!Live()) co_return;
  greyBackgroundRoot->GetGameObject().SetActive(true);
  spinnerRoot->GetGameObject().SetActive(true);
  // Scaled by the distance left, read from the grey alone: from 0.25 to 1 it takes 0.75 x 0.5 =
  // 0.375 s. The spinner gets the same duration, so both end together.
  const float duration = std::fabs(alphaTarget - greyBackgroundCanvasGroup->Alpha()) * FullFadeDuration;
  auto grey = engine::tween::Fade(*tweens, *greyBackgroundCanvasGroup, alphaTarget, duration);
  auto spinner = engine::tween::Fade(*tweens, *spinnerCanvasGroup, alphaTarget, duration);
  co_await engine::tasks::WhenAll(engine::tween::AwaitForComplete(grey, tweenCancelBehaviour, token),
                                  engine::tween::AwaitForComplete(spinner, tweenCancelBehaviour, token));
}

}  // namespace Lettora::Scripts::Runtime::Foreground
