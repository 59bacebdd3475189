/*
 * Measures a rectangle's edges and height in world space and moves it along its own up axis or the
 * world's, so that rectangles under different parents can be compared and shifted.
 */
#include "ui/lists/infinite/infinite_list_geometry.h"

#include <cmath>

#include "engine/scene/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"

namespace Plugins::RxInfiniteListV3 {

std::string ManualRefreshNotFound(int index) {
  return "Index " + std::to_string(index) + " not found when ask for Manual Refresh";
}

// `extra` is added in local units before the transform, so scale applies to it too: 10 at a world
// scale of 0.5 shifts the edge by 5.
float TopEdge(const engine::scene::RectTransform& rect, float extra) {
  const engine::core::Rect r = rect.Rect();
  return rect.TransformPoint({0, engine::core::YMax(r) + extra, 0}).y;
}

float BottomEdge(const engine::scene::RectTransform& rect, float extra) {
  return rect.TransformPoint({0, rect.Rect().y - extra, 0}).y;
}

float WorldHeight(const engine::scene::RectTransform& rect) {
  return rect.TransformVector({0, rect.Rect().height, 0}).y;
}

void MoveAlongUp(engine::scene::RectTransform& rect, float distance) {
  const engine::core::Vector3 up = rect.LocalMatrix().ApplyVector({0, 1, 0});
  // Dividing by this length takes the local scale out, so `distance` is in the units of the
  // anchored position; a zero length gives no direction to move in.
  const float length = std::sqrt(up.x * up.x + up.y * up.y);
  if (length <= 0) return;
  const engine::core::Vector2 anchored = rect.AnchoredPosition();
  rect.SetAnchoredPosition({anchored.x + up.x / length * distance, anchored.y + up.y / length * distance});
}

void MoveWorldUp(engine::scene::RectTransform& rect, float distance) {
  const engine::core::Vector3 position = rect.Position();
  rect.SetPosition({position.x, position.y + distance, position.z});
}

// A reference height of 1920 on a screen 960 pixels high gives 2 canvas units per pixel.
float CanvasUnitsPerPixel(const engine::scene::CanvasScaler& scaler, const engine::scene::Screen& screen) {
  return scaler.ReferenceResolution().y / static_cast<float>(screen.Height());
}

}  // namespace Plugins::RxInfiniteListV3
