/*
 * Places, shows and fades one hand in the scene and builds the tween sequences for its taps. The
 * methods fetch the hand or its canvas group through the exposer at the time of the call; where a
 * part is gone, a setter does nothing and a builder returns a sequence without the steps for it.
 * The sequences change scale and alpha alone, so the caller has to activate the hand, which
 * ResetHand leaves inactive at alpha 0.
 */
#include "game/foreground/foreground_hand.h"

#include "engine/scene/game_object.h"
#include "engine/tween/helpers.h"
#include "shared/utils/transform_helper.h"

namespace Lettora::Scripts::Runtime::Foreground {

using engine::core::Vector3;
using engine::tween::Sequence;

engine::scene::RectTransform* ForegroundBasicHandAnimatorController::Hand() const {
  auto* exposer = foregroundHandExposer.Get();
  return exposer ? exposer->Transform.Get() : nullptr;
}

engine::scene::CanvasGroup* ForegroundBasicHandAnimatorController::Group() const {
  auto* exposer = foregroundHandExposer.Get();
  return exposer ? exposer->CanvasGroup.Get() : nullptr;
}

void ForegroundBasicHandAnimatorController::SetPosition(Vector3 position) {
  if (auto* hand = Hand()) hand->SetPosition(position);
}

void ForegroundBasicHandAnimatorController::SetLocalPosition(Vector3 localPosition) {
  if (auto* hand = Hand()) hand->SetLocalPosition(localPosition);
}

void ForegroundBasicHandAnimatorController::SetPositionRelativeToContext(
    const engine::scene::Transform& targetTransform, const engine::scene::Camera& targetContextCamera) {
  auto* hand = Hand();
  auto* camera = (foregroundHandExposer ? foregroundHandExposer->ContextCamera.Get() : nullptr);
  if (!hand || !camera || !hand->Parent()) return;
  // The helper's result is measured in the space of the hand's parent, so it must go in as a local
  // position, and a hand without a parent is left where it is.
  hand->SetLocalPosition(Utils::TransformHelper::GetLocalPosInContext({}, targetTransform, targetContextCamera,
                                                                       *hand->Parent(), *camera));
}

void ForegroundBasicHandAnimatorController::SetAlpha(float alpha) {
  if (auto* group = Group()) group->SetAlpha(alpha);
}

void ForegroundBasicHandAnimatorController::ActivateHand(bool active) {
  if (auto* hand = Hand()) hand->GetGameObject().SetActive(active);
}

void ForegroundBasicHandAnimatorController::ResetHand() {
  SetAlpha(0);
  ActivateHand(false);
}

Sequence ForegroundBasicHandAnimatorController::Fade(bool fadeIn, float duration) {
  Sequence sequence = tweens->CreateSequence();
  if (auto* group = Group()) {
    sequence.Append(engine::tween::Fade(*tweens, *group, fadeIn ? 1.0f : 0.0f, duration));
  }
  return sequence;
}

Sequence ForegroundBasicHandAnimatorController::TapIn(Vector3 startScale, Vector3 endScale, float tapDuration) {
  Sequence sequence = tweens->CreateSequence();
  auto* hand = Hand();
  if (!hand) return sequence;
  // The callbacks run while the sequence plays, when the hand may already be gone, so they hold a
  // Ref and test it instead of keeping the raw pointer.
  const engine::scene::Ref<engine::scene::RectTransform> ref(hand);
  sequence.AppendCallback([ref, startScale] {
    if (auto* h = ref.Get()) h->SetLocalScale(startScale);
  });
  sequence.Append(engine::tween::Scale(*tweens, *hand, endScale, tapDuration).From(startScale));
  sequence.AppendCallback([ref, endScale] {
    if (auto* h = ref.Get()) h->SetLocalScale(endScale);
  });
  return sequence;
}

Sequence ForegroundBasicHandAnimatorController::TapAnimation(Vector3 startScale, Vector3 endScale, float tapDuration) {
  // The press, then the same press backwards: the release.
  Sequence sequence = TapIn(startScale, endScale, tapDuration / 2);
  auto* hand = Hand();
  if (!hand) return sequence;
  const engine::scene::Ref<engine::scene::RectTransform> ref(hand);
  // Each half takes half the time: with a tapDuration of 1 the press fills 0 to 0.5 s and the
  // release 0.5 to 1 s.
  sequence.Append(engine::tween::Scale(*tweens, *hand, startScale, tapDuration / 2).From(endScale));
  sequence.AppendCallback([ref, startScale] {
    if (auto* h = ref.Get()) h->SetLocalScale(startScale);
  });
  return sequence;
}

Sequence ForegroundBasicHandAnimatorController::FadedTapAnimation(Vector3 startScale, Vector3 endScale,
                                                                  float tapDuration, float fadeDuration) {
  Sequence fades = tweens->CreateSequence();
  fades.Append(Fade(true, fadeDuration));
  // With a tap of 1 s and fades of 0.3 s the hand stays opaque for 1 - 2 * 0.3 = 0.4 s, and the
  // fades end with the tap. tapDuration must be at least twice fadeDuration, or this interval is
  // negative.
  fades.AppendInterval(tapDuration - 2 * fadeDuration);
  fades.Append(Fade(false, fadeDuration));
  Sequence sequence = TapAnimation(startScale, endScale, tapDuration);
  sequence.Insert(engine::core::Seconds(0), fades);  // from the tap's start, not its last step's
  return sequence;
}

Sequence ForegroundBasicHandAnimatorController::FadedTapAnimation(float tapDuration, float fadeDuration) {
  // The hand starts enlarged at 1.3, shrinks to its normal size for the press and grows back on
  // release.
  return FadedTapAnimation({1.3f, 1.3f, 1.3f}, {1, 1, 1}, tapDuration, fadeDuration);
}

}  // namespace Lettora::Scripts::Runtime::Foreground
