#pragma once
/// Transform: an object's place in the tree and in the world. Positions and
/// scales are 3D, rotations are about Z only: the game's world is a stack of
/// flat layers, so world = parent world × (translate · rotateZ · scale) with a
/// separate z offset and scale. X and Y Euler angles are kept (tweens may write
/// them) but take no part in the world transform.
///
/// World values are cached and recomputed on demand after any change up the
/// chain; every setter takes effect at once.

#include <cstddef>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::scene {

using core::Vector2;
using core::Vector3;

/// x' = a·x + c·y + tx, y' = b·x + d·y + ty, z' = zs·z + tz.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float zs = 1, tz = 0;

  static Affine2D Trs(Vector3 position, float degreesZ, Vector3 scale);
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zs * p.z + tz}; }
  Vector3 ApplyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, zs * v.z}; }
  /// This transform after `inner` (this × inner).
  Affine2D operator*(const Affine2D& inner) const;
  /// A degenerate (zero-scale) transform inverts to one that maps everything to its origin.
  Affine2D Inverse() const;
};

class Transform : public Component {
 public:
  Transform() = default;

  // --- Hierarchy ---
  Transform* Parent() const;
  /// Re-parents (null: to the scene's roots) as the last child. With
  /// `worldPositionStays` the world position, Z rotation and scale are kept.
  /// Parenting under oneself or a descendant is refused with an error in the log.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const;
  Transform& GetChild(size_t index) const;
  int GetSiblingIndex() const;
  /// Sibling order is drawing order: later siblings draw above earlier ones.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A descendant by a path of names ("Panel/Title"); null when absent.
  Transform* Find(std::string_view path) const;
  /// True for the transform itself and for any ancestor.
  bool IsChildOf(const Transform& ancestor) const;

  // --- Local values ---
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  Vector3 LocalEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 LocalScale() const { return scale_; }
  void SetLocalScale(Vector3 scale);

  // --- World values ---
  Vector3 Position() const { return LocalToWorld().Apply({0, 0, 0}); }
  void SetPosition(Vector3 position);
  /// World rotation about Z in degrees (the sum of the chain's local Z angles).
  float RotationZ() const;
  void SetRotationZ(float degrees);
  /// World scale, exact when no ancestor combines rotation with uneven scale.
  Vector3 LossyScale() const;
  /// Turns about the local axis; only the axis's Z part matters in this model.
  void Rotate(Vector3 axis, float degrees);
  /// Moves by a world-space offset.
  void Translate(Vector3 offset) { SetPosition(Position() + offset); }

  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }
  Vector3 TransformVector(Vector3 local) const { return LocalToWorld().ApplyVector(local); }
  Vector3 InverseTransformVector(Vector3 world) const { return LocalToWorld().Inverse().ApplyVector(world); }
  const Affine2D& LocalToWorld() const;
  Affine2D LocalMatrix() const;

  bool IsRect() const { return isRect_; }

 protected:
  /// Marks this transform and its subtree for recomputation.
  void MarkWorldDirty();

 private:
  friend class GameObject;
  friend class Scene;
  friend class RectTransform;
  /// After the parent changed: rect transforms re-read their parent's rectangle.
  void AfterReparent();

  Vector3 localPosition_{};
  Vector3 euler_{};
  Vector3 scale_{1, 1, 1};
  mutable Affine2D world_{};
  mutable bool worldDirty_ = true;
  bool isRect_ = false;
};

}  // namespace engine::scene
