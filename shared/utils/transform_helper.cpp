/*
 * Converts positions and sizes between two transforms that are seen by different cameras. A
 * position goes from the source's local space to world, to the screen through the source camera,
 * back to world through the other camera, and into the destination's local space. A size skips the
 * screen and is scaled by the ratio of the cameras' orthographic sizes.
 * EmulateTransformPositionAndSize combines both, and its overloads that take pairs unpack them and
 * end in the one that does the work.
 */
#include "shared/utils/transform_helper.h"

#include <stdexcept>

namespace Lettora::Scripts::Runtime::Utils {
namespace {

using engine::core::Vector2;
using engine::core::Vector3;
using engine::scene::RectTransform;

// Gives null for a transform that is not a rectangle; the callers choose their branch by that.
const RectTransform* AsRect(const engine::scene::Transform& t) { return dynamic_cast<const RectTransform*>(&t); }

// Measures from corner 0 to corner 2 along the world axes, which equals width and height as long
// as the rectangle is not rotated.
Vector2 WorldSize(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

const engine::scene::Transform& ParentOf(const engine::scene::Transform& t) {
  if (const engine::scene::Transform* parent = t.Parent()) return *parent;
  throw std::invalid_argument("TransformHelper: the transform has no parent");
}

}  // namespace

Vector3 TransformHelper::GetLocalPosInContext(Vector3 localPos, const Transform& fromContext, const Camera& fromCamera,
                                              const Transform& toContext, const Camera& toCamera) {
  Vector3 world;
  if (const RectTransform* rect = AsRect(fromContext)) {
    const auto corners = rect->GetWorldCorners();
    const Vector3 position = rect->Position();
    const Vector2 pivot = rect->Pivot();
    // Starts from the rectangle's centre, whatever its pivot. For a 240 by 90 rectangle with pivot
    // (0, 1), the centre lies 240 * 0.5 = 120 right of the position and 90 * -0.5 = -45 from it
    // vertically. The local position is then added in world units.
    world = {position.x + (corners[2].x - corners[0].x) * (0.5f - pivot.x) + localPos.x,
             position.y + (corners[2].y - corners[0].y) * (0.5f - pivot.y) + localPos.y, position.z + localPos.z};
  } else {
    world = fromContext.TransformPoint(localPos);
  }
  const Vector3 screen = fromCamera.WorldToScreenPoint(world);
  Vector3 target;
  if (const RectTransform* rect = AsRect(toContext)) {
    if (!engine::scene::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {screen.x, screen.y}, &toCamera,
                                                                               target)) {
      // Used when no point on the rectangle's plane is found; the depth in screen.z then decides
      // how far from the camera the point lies.
      target = toCamera.ScreenToWorldPoint(screen);
    }
  } else {
    target = toCamera.ScreenToWorldPoint(screen);
  }
  return toContext.InverseTransformPoint(target);
}

Vector3 TransformHelper::GetLocalScaleInContext(Vector3 objectScale, const Transform& fromContext,
                                                const Camera& fromCamera, const Transform& toContext,
                                                const Camera& toCamera) {
  Vector3 size;
  const bool fromRect = AsRect(fromContext) != nullptr;
  if (fromRect) {
    const Vector2 world = WorldSize(*AsRect(fromContext));
    size = {objectScale.x * world.x, objectScale.y * world.y, 1};
  } else {
    size = fromContext.TransformVector(objectScale);
  }
  // World units needed under the destination camera for the same share of the view height. From
  // size 5 to size 12 the ratio is 2.4, so the object must be 2.4 times larger in world units. The
  // source camera's size must not be zero.
  const float ratio = (2 * toCamera.OrthographicSize()) / (2 * fromCamera.OrthographicSize());
  size.x *= ratio;
  size.y *= ratio;
  // A rectangle has no depth to convert, so its z stays 1.
  if (!fromRect) size.z *= ratio;
  if (const RectTransform* rect = AsRect(toContext)) {
    const Vector2 world = WorldSize(*rect);
    // For a rectangle the result is a fraction of its world size: 240 units inside a 480 unit wide
    // rectangle give 0.5. Both extents must be non-zero.
    return {size.x / world.x, size.y / world.y, 1};
  }
  return toContext.InverseTransformVector(size);
}

Vector3 TransformHelper::GetEmulatedLocalPos(const Transform& originalTransform, const Camera& originalCamera,
                                             const Transform& copyTransform, const Camera& copyCamera) {
  return GetLocalPosInContext(originalTransform.LocalPosition(), ParentOf(originalTransform), originalCamera,
                              ParentOf(copyTransform), copyCamera);
}

Vector2 TransformHelper::GetEmulatedSizeDelta(const Transform& originalTransform, const Camera& originalCamera,
                                              const RectTransform& copyTransform, const Camera& copyCamera) {
  const RectTransform* parent = AsRect(ParentOf(copyTransform));
  if (!parent) throw std::invalid_argument("TransformHelper: the copy's parent is not a rectangle");
  // With a scale of one, this gives the original's size as a fraction of the copy's parent.
  const Vector3 s = GetLocalScaleInContext({1, 1, 1}, originalTransform, originalCamera, *parent, copyCamera);
  const engine::core::Rect parentRect = parent->Rect();
  const Vector2 anchors = copyTransform.AnchorMax() - copyTransform.AnchorMin();
  // A size delta is what must be added to the span between the anchors. With a parent 500 wide, a
  // fraction of 0.48 and anchors at 0.2 and 0.6, the width wanted is 240, the anchors supply 200,
  // and the delta is 40.
  return {s.x * parentRect.width - anchors.x * parentRect.width, s.y * parentRect.height - anchors.y * parentRect.height};
}

void TransformHelper::EmulateTransformPositionAndSize(Transform& self, const Transform& target,
                                                      const Camera& targetCamera, const Camera& myCamera) {
  // The zero offset stands for the target's centre if it is a rectangle, or its origin otherwise.
  // It is self's pivot that lands there, so self covers a rectangle evenly when its pivot is
  // central. A self without a parent throws before anything is changed.
  self.SetLocalPosition(GetLocalPosInContext({0, 0, 0}, target, targetCamera, ParentOf(self), myCamera));
  auto* selfRect = dynamic_cast<RectTransform*>(&self);
  if (selfRect && AsRect(target)) {
    selfRect->SetSizeDelta(GetEmulatedSizeDelta(target, targetCamera, *selfRect, myCamera));
  } else {
    self.SetLocalScale(GetLocalScaleInContext({1, 1, 1}, target, targetCamera, self, myCamera));
  }
}

void TransformHelper::EmulateTransformPositionAndSize(const TransformAndContext& self, const Transform& target,
                                                      const Camera& targetCamera) {
  EmulateTransformPositionAndSize(*self.targetTransform, target, targetCamera, *self.contextCamera);
}

void TransformHelper::EmulateTransformPositionAndSize(Transform& self, const TransformAndContext& target,
                                                      const Camera& myCamera) {
  EmulateTransformPositionAndSize(self, *target.targetTransform, *target.contextCamera, myCamera);
}

void TransformHelper::EmulateTransformPositionAndSize(const TransformAndContext& self,
                                                      const TransformAndContext& target) {
  EmulateTransformPositionAndSize(*self.targetTransform, *target.targetTransform, *target.contextCamera,
                                  *self.contextCamera);
}

}  // namespace Lettora::Scripts::Runtime::Utils
