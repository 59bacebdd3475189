#pragma once
/// RectTransform: the transform of an interface object, a rectangle placed
/// against its parent's rectangle by anchors (fractions of the parent's
/// rectangle), a pivot (a fraction of its own) and an anchored position (the
/// pivot's offset from the anchor point). Its size is the anchors' span of the
/// parent plus SizeDelta. A change takes effect at once down the subtree.
///
/// RectTransformUtility holds the screen conversions through a camera (null
/// for a screen-space overlay canvas, whose world units are screen pixels).

#include <array>

#include "engine/core/math.h"
#include "engine/scene/transform.h"

namespace engine::scene {

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Transform {
 public:
  RectTransform();

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  /// Position of the pivot relative to the anchor point.
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  Vector2 Pivot() const { return pivot_; }
  /// Keeps the anchored position: the rectangle moves around the pivot.
  void SetPivot(Vector2 pivot);
  /// The lower-left and upper-right corners' offsets from their anchors.
  Vector2 OffsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
  Vector2 OffsetMax() const {
    return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
  }
  /// Moves one corner, the other staying where it is; the pivot is kept.
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);
  /// Sets the size along one axis, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in its own local space: (-pivot × size, size).
  core::Rect Rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  /// Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  /// The world position of the rectangle's centre.
  Vector3 WorldCenter() const;

 private:
  friend class Transform;
  friend class Canvas;
  friend class Scene;
  /// Re-derives size and local position from the parent's rectangle; the
  /// children follow when the rectangle's size or pivot changed.
  void Recalculate(bool forceChildren = false);
  /// The anchor point in the parent's local space.
  Vector2 AnchorReference() const;
  void SyncAnchoredFromLocal();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 size_{100, 100};
};

/// Conversions between screen points and interface rectangles.
namespace RectTransformUtility {

/// Screen point of a world point; a null camera means screen = world (overlay).
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
/// Where the camera's ray through the screen point meets the rectangle's
/// plane; false when the ray runs parallel to it.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector3& world);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera, Vector2& local);
/// Edges count as inside.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);

}  // namespace RectTransformUtility

}  // namespace engine::scene
