#pragma once
/// The grey layer whose clear window sits over an element of another canvas,
/// seen through another camera: what a highlighted tip points at.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"

namespace Lettora::Scripts::Runtime::Foreground {

/// The zone's scene objects: its window, the grey layer's group, the camera
/// that shows the layer and the window's border.
class ForegroundHighlightGreyZoneExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::RectTransform> rectTransform;
  engine::scene::Ref<engine::scene::CanvasGroup> canvasGroup;
  engine::scene::Ref<engine::scene::Camera> contextCamera;
  engine::scene::Ref<engine::scene::Image> borderImage;
};

class HighlightGreyZoneController {
 public:
  using Inject =
      engine::di::Deps<engine::di::Id<"Foreground/Controllable/GreyZone", ForegroundHighlightGreyZoneExposer>>;

  // Held by the object itself: the container's handle does not own it, and a tip may end after the scene.
  explicit HighlightGreyZoneController(const std::shared_ptr<ForegroundHighlightGreyZoneExposer>& exposer)
      : highlightGreyZoneExposer(exposer.get()) {}

  /// Centres the window on `objectToHighlight` as `fromCamera` sees it and
  /// gives it the same size on screen; nothing keeps it on screen.
  void SetZonePositionAndSize(const engine::scene::RectTransform& objectToHighlight,
                              const engine::scene::Camera& fromCamera);
  void SetActive(bool active, bool withBorder);
  void SetAlpha(float alpha);
  void Show(bool withBorder);
  /// Leaves the border enabled on the hidden zone; the next Show sets it.
  void Hide();

  bool Visible = false;
  engine::scene::Camera* GreyZoneContextCamera() const {
    auto* exposer = highlightGreyZoneExposer.Get();
    return exposer ? exposer->contextCamera.Get() : nullptr;
  }
  engine::scene::RectTransform* GreyZoneRectTransform() const {
    auto* exposer = highlightGreyZoneExposer.Get();
    return exposer ? exposer->rectTransform.Get() : nullptr;
  }
  engine::scene::Image* BorderImage() const {
    auto* exposer = highlightGreyZoneExposer.Get();
    return exposer ? exposer->borderImage.Get() : nullptr;
  }

 private:
  engine::scene::Ref<ForegroundHighlightGreyZoneExposer> highlightGreyZoneExposer;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
