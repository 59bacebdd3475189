// Camera: orthographic world ↔ viewport ↔ screen conversions.

#include "engine/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace engine::scene {

namespace {

// The camera's position with the cosine and sine of its Z rotation, computed once per conversion.
struct View {
  Vector3 position;
  float cs;
  float sn;
};

View ViewOf(const Camera& camera) {
  const Transform& transform = camera.GetTransform();
  const float radians = transform.RotationZ() * std::numbers::pi_v<float> / 180.0f;
  return {transform.Position(), std::cos(radians), std::sin(radians)};
}

}  // namespace

core::Rect Camera::PixelRect() const {
  const Screen& screen = GetScene().Manager().GetScreen();
  const float w = static_cast<float>(screen.Width());
  const float h = static_cast<float>(screen.Height());
  return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
  const core::Rect pixels = PixelRect();
  // An empty viewport gives 1 instead of a division by zero.
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const View view = ViewOf(*this);
  const Vector3 d = world - view.position;
  // Into the camera's frame: undo its rotation.
  const float x = view.cs * d.x + view.sn * d.y;
  // With the camera turned by 90 degrees (cs 0, sn 1), a world offset of (0, 1) becomes (1, 0):
  // what is up in the world lies to the camera's right.
  const float y = -view.sn * d.x + view.cs * d.y;
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * Aspect();
  // With size 5 and aspect 2 the half width is 10, so an offset of 10 gives 10 / 20 + 0.5 = 1, the
  // right edge. Depth passes through unscaled.
  return {x / (2 * halfWidth) + 0.5f, y / (2 * halfHeight) + 0.5f, d.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const View view = ViewOf(*this);
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * Aspect();
  const float x = (viewport.x - 0.5f) * 2 * halfWidth;
  const float y = (viewport.y - 0.5f) * 2 * halfHeight;
  // Rotates the opposite way to WorldToViewportPoint and adds the position back, so the two
  // conversions undo each other.
  return {view.position.x + view.cs * x - view.sn * y, view.position.y + view.sn * x + view.cs * y,
          view.position.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const core::Rect pixels = PixelRect();
  return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const core::Rect pixels = PixelRect();
  // A viewport without width or height maps to its left or bottom edge.
  const float vx = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0;
  const float vy = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

// The direction is constant because the camera turns only about Z, which leaves its +Z view
// direction unchanged.
Ray Camera::ScreenPointToRay(Vector2 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, near_}), {0, 0, 1}}; }

void Camera::EngineEnable() {
  Behaviour::EngineEnable();
  GetScene().cameras_.push_back(this);
}

void Camera::EngineDisable() {
  auto& cameras = GetScene().cameras_;
  // The scene's list holds plain pointers, so a disabled camera must take itself out.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
  Behaviour::EngineDisable();
}

}  // namespace engine::scene
