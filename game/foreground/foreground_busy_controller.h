#pragma once
/// The grey background and spinner over every menu while the game waits on
/// something the player must not interrupt. Uses are not counted: the latest
/// switch wins, and a fade always starts from the alpha the last one left.
///
/// | frame | what happens                                                    |
/// |-------|-----------------------------------------------------------------|
/// | N     | BusyWhile(task): both objects on, fade in over (1 - alpha) x 0.5 s |
/// | K     | task ends (any outcome): fade out over alpha x 0.5 s               |
/// | K+d   | fade done: objects off, alpha 0; the outcome reached the caller at K |

#include <exception>
#include <memory>
#include <utility>

#include "engine/di/lifecycle.h"
#include "engine/di/inject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Foreground {

class ForegroundBusyController final : public engine::di::IDisposable {
 public:
  static constexpr float FullFadeDuration = 0.5f;

  using Inject = engine::di::Deps<engine::di::Id<"Foreground/WidthFirstCanvas/SpinnerGreyBackgroundRoot", engine::scene::RectTransform>,
                                  engine::di::Id<"Foreground/WidthFirstCanvas/SpinnerGreyBackgroundRoot", engine::scene::CanvasGroup>,
                                  engine::di::Id<"Foreground/WidthFirstCanvas/SpinnerRoot", engine::scene::RectTransform>,
                                  engine::di::Id<"Foreground/WidthFirstCanvas/SpinnerRoot", engine::scene::CanvasGroup>,
                                  engine::tween::TweenManager>;

  ForegroundBusyController(std::shared_ptr<engine::scene::RectTransform> greyBackgroundRoot,
                           std::shared_ptr<engine::scene::CanvasGroup> greyBackgroundCanvasGroup,
                           std::shared_ptr<engine::scene::RectTransform> spinnerRoot,
                           std::shared_ptr<engine::scene::CanvasGroup> spinnerCanvasGroup,
                           std::shared_ptr<engine::tween::TweenManager> tweens);

  /// At once, without a fade; stops any fade under way.
  void SetBusy(bool isBusy);
  /// Ends as `task` ends, with its outcome; shown meanwhile.
  engine::tasks::Task<> BusyWhile(engine::tasks::Task<> task);
  template <class T>
  engine::tasks::Task<T> BusyWhile(engine::tasks::Task<T> task) {
    SetBusyAsync(true).Forget();
    std::exception_ptr failure;
    try {
      T result = co_await std::move(task);
      SetBusyAsync(false).Forget();
      co_return result;
    } catch (...) {
      failure = std::current_exception();
    }
    SetBusyAsync(false).Forget();
    std::rethrow_exception(failure);
  }

  void Dispose() override;

 private:
  void CancelAndRenew();
  void SetBusyInternal(bool isBusy);
  engine::tasks::Task<> SetBusyAsync(bool isBusy);
  engine::tasks::Task<> FadeAsync(float alphaTarget, engine::tasks::CancellationToken token,
                                  engine::tween::TweenCancelBehaviour tweenCancelBehaviour);

  /// The scene's objects are still there (a wait may end after the scene).
  bool Live() const { return greyBackgroundRoot && greyBackgroundCanvasGroup && spinnerRoot && spinnerCanvasGroup; }

  // Held by the objects themselves: the container's handles do not own them.
  engine::scene::Ref<engine::scene::RectTransform> greyBackgroundRoot;
  engine::scene::Ref<engine::scene::CanvasGroup> greyBackgroundCanvasGroup;
  engine::scene::Ref<engine::scene::RectTransform> spinnerRoot;
  engine::scene::Ref<engine::scene::CanvasGroup> spinnerCanvasGroup;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  // Last: destroyed first, so a fade under way ends while the objects still live.
  engine::tasks::CancellationTokenSource cancellationTokenSource;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
