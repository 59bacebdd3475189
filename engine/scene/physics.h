#pragma once
/// BoxCollider and Physics::Raycast: the touch ray of world objects (the
/// letter grid), separate from the interface's EventSystem. A box is
/// centre ± size / 2 in its object's local space; the ray is tested in that
/// space, so rotated and scaled boxes hit where they are drawn.

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"

namespace engine::scene {

class BoxCollider : public Behaviour {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size) { size_ = size; }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  Vector3 center_{};
  Vector3 size_{1, 1, 1};
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point{};
  float distance = 0;
};

namespace Physics {

/// The nearest enabled collider of the scene that the ray enters within
/// `maxDistance` (a ray starting inside a box hits it at distance 0).
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance = 1e30f);

}  // namespace Physics

}  // namespace engine::scene
