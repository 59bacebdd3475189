#pragma once
/// The foreground's pointing hand: placed over an element of any canvas and
/// given tap animations that its caller plays, loops and kills.

#include <memory>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"

namespace Lettora::Scripts::Runtime::Foreground {

class ForegroundHandExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::RectTransform> Transform;
  engine::scene::Ref<engine::scene::CanvasGroup> CanvasGroup;
  engine::scene::Ref<engine::scene::Camera> ContextCamera;
};

class ForegroundBasicHandAnimatorController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Foreground/Hand", ForegroundHandExposer>, engine::tween::TweenManager>;

  // The exposer is held by the object itself: the container's handle does not own it.
  ForegroundBasicHandAnimatorController(const std::shared_ptr<ForegroundHandExposer>& foregroundHandExposer,
                                        std::shared_ptr<engine::tween::TweenManager> tweens)
      : foregroundHandExposer(foregroundHandExposer.get()), tweens(std::move(tweens)) {}

  void SetPosition(engine::core::Vector3 position);
  void SetLocalPosition(engine::core::Vector3 localPosition);
  /// The hand's pivot on the centre of `targetTransform` as `targetContextCamera` sees it.
  void SetPositionRelativeToContext(const engine::scene::Transform& targetTransform,
                                    const engine::scene::Camera& targetContextCamera);
  void SetAlpha(float alpha);
  void ActivateHand(bool active);
  void ResetHand();

  engine::tween::Sequence Fade(bool fadeIn, float duration);
  /// One press: from `startScale` to `endScale` over `tapDuration`.
  engine::tween::Sequence TapIn(engine::core::Vector3 startScale, engine::core::Vector3 endScale, float tapDuration);
  /// Press and release within `tapDuration`.
  engine::tween::Sequence TapAnimation(engine::core::Vector3 startScale, engine::core::Vector3 endScale,
                                       float tapDuration);
  /// A tap that fades in over `fadeDuration`, stays, and fades out by the tap's end.
  engine::tween::Sequence FadedTapAnimation(engine::core::Vector3 startScale, engine::core::Vector3 endScale,
                                            float tapDuration, float fadeDuration);
  engine::tween::Sequence FadedTapAnimation(float tapDuration, float fadeDuration);

 protected:
  void InitializeController() override { ResetHand(); }

 private:
  engine::scene::RectTransform* Hand() const;
  engine::scene::CanvasGroup* Group() const;

  engine::scene::Ref<ForegroundHandExposer> foregroundHandExposer;
  std::shared_ptr<engine::tween::TweenManager> tweens;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
