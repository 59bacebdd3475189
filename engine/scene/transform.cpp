// Transform: the 2D-affine world transform, its cache, and the hierarchy.

#include "engine/scene/transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace engine::scene {

// --- Affine2D -----------------------------------------------------------------------

Affine2D Affine2D::Trs(Vector3 position, float degreesZ, Vector3 scale) {
  // The columns are the rotated x and y axes, each multiplied by its own scale, so scaling happens
  // before turning. For 90 degrees and scale (2, 2) this gives a = 0, b = 2, c = -2, d = 0, and
  // the point (1, 0) lands on (0, 2) before the position is added.
  const float radians = degreesZ * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, scale.z, position.z};
}

// `in` acts first: its offset passes through this transform's linear part before this offset is
// added. The order matters, so a parent's matrix has to stand on the left.
Affine2D Affine2D::operator*(const Affine2D& in) const {
  return {a * in.a + c * in.b,      b * in.a + d * in.b,      a * in.c + c * in.d,
          b * in.c + d * in.d,      a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty,
          zs * in.zs,               zs * in.tz + tz};
}

Affine2D Affine2D::Inverse() const {
  // Starts from zeros instead of the identity defaults, so a part that cannot be inverted stays
  // zero. The plane and z are inverted apart: a zero z scale still leaves x and y usable.
  Affine2D inverse{0, 0, 0, 0, 0, 0, 0, 0};
  const float det = a * d - b * c;
  if (std::fabs(det) > 1e-20f) {
    inverse.a = d / det;
    inverse.b = -b / det;
    inverse.c = -c / det;
    inverse.d = a / det;
    // Uses the linear part inverted just above, so it must follow it. With scale 2 and tx = 10, a
    // becomes 0.5 and tx becomes -5.
    inverse.tx = -(inverse.a * tx + inverse.c * ty);
    inverse.ty = -(inverse.b * tx + inverse.d * ty);
  }
  if (std::fabs(zs) > 1e-20f) {
    inverse.zs = 1 / zs;
    inverse.tz = -tz / zs;
  }
  return inverse;
}

// --- Hierarchy ----------------------------------------------------------------------

Transform* Transform::Parent() const {
  GameObject* parent = GetGameObject().Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = GetGameObject();
  GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
  if (newParent == self.Parent()) return;
  // IsChildOf also counts the transform itself, so this covers both refusals. A loop in the parent
  // chain would keep walks such as RotationZ from ending.
  if (parent && parent->IsChildOf(*this)) {
    core::Log::Error("SetParent: '" + self.Name() + "' cannot go under itself or its own descendant", "Scene");
    return;
  }
  // These are worked out through the parent chain, so they must be read before Reparent changes
  // it.
  const Vector3 worldPosition = Position();
  const float worldRotation = RotationZ();
  const Vector3 worldScale = LossyScale();
  self.GetScene().Reparent(self, newParent, -1);
  if (worldPositionStays) {
    if (parent) {
      const Vector3 parentScale = parent->LossyScale();
      // Under a parent with zero scale on an axis no local value restores the world scale; the
      // world value is kept to avoid dividing by zero.
      auto divide = [](float v, float by) { return by == 0 ? v : v / by; };
      // World (1, 2, 3) under a parent at (-3, 1, 0) with scale 2 becomes local (2, 0.5, 1.5).
      localPosition_ = parent->InverseTransformPoint(worldPosition);
      euler_.z = worldRotation - parent->RotationZ();
      scale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                divide(worldScale.z, parentScale.z)};
    } else {
      localPosition_ = worldPosition;
      euler_.z = worldRotation;
      scale_ = worldScale;
    }
    // The fields were written directly, past SetLocalPosition, so the anchored position has to be
    // brought in line here.
    if (isRect_) static_cast<RectTransform*>(this)->SyncAnchoredFromLocal();
  }
  AfterReparent();
}

void Transform::AfterReparent() {
  worldDirty_ = false;  // force the walk: the whole subtree sees a new parent
  MarkWorldDirty();
  if (isRect_) static_cast<RectTransform*>(this)->Recalculate();
}

size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform& Transform::GetChild(size_t index) const { return GetGameObject().Child(index).GetTransform(); }

int Transform::GetSiblingIndex() const {
  GameObject& self = GetGameObject();
  auto& siblings = self.GetScene().SiblingsOf(self);
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &self) return static_cast<int>(i);
  }
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& self = GetGameObject();
  auto& siblings = self.GetScene().SiblingsOf(self);
  const int from = GetSiblingIndex();
  if (from < 0) return;
  const int last = static_cast<int>(siblings.size()) - 1;
  // Out-of-range indices are clamped: -5 means first, and anything past the end means last.
  const int to = index < 0 ? 0 : (index > last ? last : index);
  if (to == from) return;
  // This copy holds the object while it is out of the list.
  auto keep = siblings[static_cast<size_t>(from)];
  siblings.erase(siblings.begin() + from);
  // `to` is the final index, counted after the removal: moving A to 2 in A, B, C leaves B, C, then
  // inserts A at the end.
  siblings.insert(siblings.begin() + to, keep);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(GetGameObject().GetScene().SiblingsOf(GetGameObject()).size())); }

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = GetGameObject().Find(path);
  return found ? &found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    if (&o->GetTransform() == &ancestor) return true;
  }
  return false;
}

// --- Values -------------------------------------------------------------------------

void Transform::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  if (isRect_) static_cast<RectTransform*>(this)->SyncAnchoredFromLocal();
  MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  euler_ = degrees;
  MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
  scale_ = scale;
  MarkWorldDirty();
}

void Transform::SetPosition(Vector3 position) {
  const Transform* parent = Parent();
  // Goes through SetLocalPosition so that a rect's anchored position follows and the subtree is
  // marked.
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

float Transform::RotationZ() const {
  const Transform* parent = Parent();
  // The sum is not wrapped, so 270 under 180 reads 450.
  return euler_.z + (parent ? parent->RotationZ() : 0);
}

void Transform::SetRotationZ(float degrees) {
  const Transform* parent = Parent();
  euler_.z = degrees - (parent ? parent->RotationZ() : 0);
  MarkWorldDirty();
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? core::Scale(parent->LossyScale(), scale_) : scale_;
}

void Transform::Rotate(Vector3 axis, float degrees) {
  const float length = core::Length(axis);
  if (length == 0) return;
  // Dividing by the length makes only the axis's direction count: (0, 0, -2) by 30 degrees turns
  // by -30, and (1, 0, 0) turns nothing.
  euler_.z += degrees * axis.z / length;
  MarkWorldDirty();
}

Affine2D Transform::LocalMatrix() const { return Affine2D::Trs(localPosition_, euler_.z, scale_); }

const Affine2D& Transform::LocalToWorld() const {
  if (!worldDirty_) return world_;
  const Transform* parent = Parent();
  // The parent's call refreshes each dirty ancestor first, so a clean transform has clean
  // ancestors. MarkWorldDirty relies on this when it stops at a dirty one.
  world_ = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
  worldDirty_ = false;
  return world_;
}

void Transform::MarkWorldDirty() {
  // A dirty transform's subtree is dirty already: its world was never read since.
  if (worldDirty_) return;
  worldDirty_ = true;
  GameObject* owner = OwnerOrNull();
  if (!owner) return;
  for (const auto& child : owner->Children()) child->GetTransform().MarkWorldDirty();
}

}  // namespace engine::scene
