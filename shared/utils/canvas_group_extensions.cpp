/*
 * Shows and hides canvas groups, at once or by a fade, and switches their input along with their
 * alpha. Fade chains the alpha tween and the input switch in a sequence, FadeFromTo runs two such
 * sequences side by side, and FadeTweenTask awaits the tween instead. In each of them input goes
 * off before a fade-out starts and comes on only after a fade-in has ended.
 */
#include "shared/utils/canvas_group_extensions.h"

#include "engine/scene/tween_link.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Utils {
namespace {

void SetInput(engine::scene::CanvasGroup& group, bool on) {
  group.SetInteractable(on);
  group.SetBlocksRaycasts(on);
}

engine::tween::Tween AlphaTween(engine::tween::TweenManager& tweens, engine::scene::CanvasGroup& group, bool fadeIn,
                                float duration) {
  return engine::scene::LinkTo(engine::tween::Fade(tweens, group, fadeIn ? 1.0f : 0.0f, duration), group);
}

}  // namespace

void CanvasGroupExtensions::SetAlphaInteractableBlockRaycast(engine::scene::CanvasGroup& canvasGroup, bool state) {
  canvasGroup.SetAlpha(state ? 1.0f : 0.0f);
  SetInput(canvasGroup, state);
}

engine::tween::Sequence CanvasGroupExtensions::Fade(engine::tween::TweenManager& tweens,
                                                    engine::scene::CanvasGroup& canvasGroup, bool fadeIn,
                                                    float duration) {
  engine::tween::Sequence sequence = tweens.CreateSequence();
  engine::scene::CanvasGroup* group = &canvasGroup;
  // A callback rather than a direct call, so input changes when the sequence reaches this point
  // and not while it is being built.
  if (!fadeIn) sequence.AppendCallback([group] { SetInput(*group, false); });
  sequence.Append(AlphaTween(tweens, canvasGroup, fadeIn, duration));
  if (fadeIn) sequence.AppendCallback([group] { SetInput(*group, true); });
  // Links the whole sequence and not just the alpha tween, because the callbacks hold a raw
  // pointer to the group.
  return engine::scene::LinkTo(sequence, canvasGroup).SetAutoKill(true);
}

engine::tween::Sequence CanvasGroupExtensions::FadeFromTo(engine::tween::TweenManager& tweens,
                                                          engine::scene::CanvasGroup* from,
                                                          engine::scene::CanvasGroup* to, float duration) {
  engine::tween::Sequence sequence = tweens.CreateSequence();
  // The same group on both sides, or two nulls, gives an empty sequence; otherwise two tweens
  // would pull one alpha towards 0 and 1 at once.
  if (from == to) return sequence;
  // Both fades start at 0.0, so the cross-fade lasts `duration`, not twice that. A null side is
  // skipped.
  if (from) sequence.Insert(0.0, Fade(tweens, *from, false, duration));
  if (to) sequence.Insert(0.0, Fade(tweens, *to, true, duration));
  return sequence;
}

engine::tasks::Task<> CanvasGroupExtensions::FadeTweenTask(engine::tween::TweenManager& tweens,
                                                           engine::scene::CanvasGroup& canvasGroup, bool fadeIn,
                                                           float duration,
                                                           engine::tween::TweenCancelBehaviour tweenCancelBehaviour,
                                                           engine::tasks::CancellationToken cancellationToken) {
  if (!fadeIn) SetInput(canvasGroup, false);
  engine::tween::Tween tween = AlphaTween(tweens, canvasGroup, fadeIn, duration).SetAutoKill(true);
  // A group destroyed during the wait ends it as cancelled (the tween's link), so
  // the switching below never touches it.
  co_await engine::tween::AwaitForComplete(tween, tweenCancelBehaviour, std::move(cancellationToken));
  // Reached only when the await returns normally: if it throws, a group that was fading in keeps
  // the input state it had before.
  if (fadeIn) SetInput(canvasGroup, true);
}

}  // namespace Lettora::Scripts::Runtime::Utils
