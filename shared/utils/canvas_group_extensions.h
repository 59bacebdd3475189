#pragma once
/// Fading a group of interface elements in and out while switching its input
/// on and off. Opacity targets are exactly 1 and 0; a tween starts from the
/// current opacity; durations are the caller's, in seconds; the easing is the
/// tweening library's default.
///
/// | call                    | at the call                    | at the end                 |
/// |-------------------------|--------------------------------|----------------------------|
/// | Fade / task, fade in    | -                              | interactable, blocks taps  |
/// | Fade / task, fade out   | not interactable, lets taps by | -                          |
///
/// A cancelled FadeTweenTask ends with the cancellation (the tween killed or
/// completed as the cancel behaviour says) and skips the final switching.

#include "engine/scene/canvas.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_await.h"

namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::Utils {

class CanvasGroupExtensions {
 public:
  CanvasGroupExtensions() = delete;

  /// Opacity 1 or 0, interactable and blocking taps exactly when `state`; immediate.
  static void SetAlphaInteractableBlockRaycast(engine::scene::CanvasGroup& canvasGroup, bool state);
  /// A sequence, killed when it completes, that fades the group.
  static engine::tween::Sequence Fade(engine::tween::TweenManager& tweens, engine::scene::CanvasGroup& canvasGroup,
                                      bool fadeIn, float duration);
  /// `from` out and `to` in, in parallel; an empty sequence when they are the
  /// same group (or both absent). An absent group has no part.
  static engine::tween::Sequence FadeFromTo(engine::tween::TweenManager& tweens, engine::scene::CanvasGroup* from,
                                            engine::scene::CanvasGroup* to, float duration);
  static engine::tasks::Task<> FadeTweenTask(engine::tween::TweenManager& tweens,
                                             engine::scene::CanvasGroup& canvasGroup, bool fadeIn, float duration,
                                             engine::tween::TweenCancelBehaviour tweenCancelBehaviour,
                                             engine::tasks::CancellationToken cancellationToken);
};

}  // namespace Lettora::Scripts::Runtime::Utils
