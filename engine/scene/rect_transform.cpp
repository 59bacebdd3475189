// RectTransform layout against the parent's rectangle, and the screen conversions.

#include "engine/scene/rect_transform.h"

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"

namespace engine::scene {

using core::Scale;

// IsRect() reads as true from here on, which is what the static_casts to RectTransform in this
// code rely on.
RectTransform::RectTransform() { isRect_ = true; }

void RectTransform::SetAnchorMin(Vector2 anchor) {
  anchorMin_ = anchor;
  Recalculate();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  anchorMax_ = anchor;
  Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  anchoredPosition_ = position;
  Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  sizeDelta_ = size;
  Recalculate();
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 moved = offset - OffsetMin();
  sizeDelta_ = sizeDelta_ - moved;
  // The pivot moves by the share of the shift that keeps the upper-right corner still. With pivot
  // 0.5, delta 100 and position 0, changing the offset from -50 to -30 gives delta 80 and position
  // 10, so OffsetMax stays 50.
  anchoredPosition_ = anchoredPosition_ + Vector2{moved.x * (1 - pivot_.x), moved.y * (1 - pivot_.y)};
  Recalculate();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 moved = offset - OffsetMax();
  sizeDelta_ = sizeDelta_ + moved;
  anchoredPosition_ = anchoredPosition_ + Vector2{moved.x * pivot_.x, moved.y * pivot_.y};
  Recalculate();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  // The size is unchanged by a new pivot, but Rect() starts at another local point, and the
  // children's anchor points are measured from there, so they must be forced to follow.
  Recalculate(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Transform* parent = OwnerOrNull() ? Parent() : nullptr;
  const Vector2 parentSize =
      parent && parent->IsRect() ? Vector2{static_cast<const RectTransform*>(parent)->size_} : Vector2{};
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // Solves size = span + delta for the delta. In a parent 400 wide with anchors 0.25 and 0.75 the
  // span is 200, so a width of 300 stores a delta of 100. Without a rectangle as parent the span
  // is 0.
  const float span = i == 0 ? parentSize.x * (anchorMax_.x - anchorMin_.x) : parentSize.y * (anchorMax_.y - anchorMin_.y);
  (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - span;
  Recalculate();
}

Vector2 RectTransform::AnchorReference() const {
  const Transform* parent = OwnerOrNull() ? Parent() : nullptr;
  Vector2 parentMin{};
  Vector2 parentSize{};
  if (parent && parent->IsRect()) {
    const core::Rect r = static_cast<const RectTransform*>(parent)->Rect();
    parentMin = {r.x, r.y};
    parentSize = {r.width, r.height};
  }
  // The point lies between the two anchors at the pivot's fraction. For a parent running from -200
  // to 200, anchors 0 and 1 and pivot 0.25, it is -200 + 400 × 0.25 = -100.
  return parentMin + Scale(parentSize, anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_));
}

void RectTransform::Recalculate(bool forceChildren) {
  const Transform* parent = OwnerOrNull() ? Parent() : nullptr;
  Vector2 parentSize{};
  if (parent && parent->IsRect()) parentSize = static_cast<const RectTransform*>(parent)->size_;
  const Vector2 size = Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  const Vector2 reference = AnchorReference();
  localPosition_.x = reference.x + anchoredPosition_.x;
  localPosition_.y = reference.y + anchoredPosition_.y;
  MarkWorldDirty();
  const bool resized = size != size_;
  // Stored before the children are visited, because they read this size as their parent's.
  size_ = size;
  if (GameObject* owner = OwnerOrNull(); (resized || forceChildren) && owner) {
    for (const auto& child : owner->Children()) {
      // Not forced further down: a child whose own size stays the same leaves its children's local
      // layout valid, so the walk stops there.
      if (RectTransform* rect = child->GetRectTransform()) rect->Recalculate();
    }
  }
}

// The reverse of the position step in Recalculate: after localPosition_ was set directly, the
// anchored position is derived from it, so that the next Recalculate does not move the rectangle
// back.
void RectTransform::SyncAnchoredFromLocal() {
  const Vector2 reference = AnchorReference();
  anchoredPosition_ = {localPosition_.x - reference.x, localPosition_.y - reference.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const core::Rect r = Rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  const Affine2D& world = LocalToWorld();
  for (auto& corner : corners) corner = world.Apply(corner);
  return corners;
}

Vector3 RectTransform::WorldCenter() const {
  const core::Rect r = Rect();
  return TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
}

namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector3& world) {
  // The rectangle's plane: every local point with z = 0 has the same world z.
  const float planeZ = rect.LocalToWorld().tz;
  if (!camera) {
    world = {screen.x, screen.y, planeZ};
    return true;
  }
  const Ray ray = camera->ScreenPointToRay(screen);
  // A ray parallel to the plane has no single meeting point, and the division below would blow up.
  if (std::fabs(ray.direction.z) < 1e-12f) return false;
  const float t = (planeZ - ray.origin.z) / ray.direction.z;
  world = ray.origin + ray.direction * t;
  // A negative t puts the plane behind the ray's origin; `world` has been written by then, so
  // callers must go by the result.
  return t >= 0;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector2& local) {
  // A rectangle scaled to nothing covers no point (its inverse would map every point to its origin).
  const Affine2D& m = rect.LocalToWorld();
  if (m.a * m.d - m.b * m.c == 0) return false;
  Vector3 world{};
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  const Vector3 point = rect.InverseTransformPoint(world);
  local = {point.x, point.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
  Vector2 local{};
  // The conversion has to come first: `local` holds a usable point only when it succeeded.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && core::Contains(rect.Rect(), local);
}

}  // namespace RectTransformUtility

}  // namespace engine::scene
