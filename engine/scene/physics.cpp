#include "engine/scene/physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine::scene {

void BoxCollider::EngineEnable() {
  Behaviour::EngineEnable();
  GetScene().colliders_.push_back(this);
}

void BoxCollider::EngineDisable() {
  auto& colliders = GetScene().colliders_;
  colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
  Behaviour::EngineDisable();
}

namespace Physics {

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance) {
  std::optional<RaycastHit> best;
  const float directionLength = core::Length(ray.direction);
  if (directionLength == 0) return best;
  const Vector3 direction = ray.direction / directionLength;
  for (BoxCollider* collider : scene.Colliders()) {
    if (collider->IsDestroyed()) continue;
    // A box scaled to nothing across the screen has no area a ray can meet
    // (its inverse would map every ray onto its centre).
    const Affine2D toWorld = collider->GetTransform().LocalToWorld();
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) <= 1e-20f) continue;
    // The affine map keeps the ray's parameter: t in local space is t in the world.
    const Affine2D toLocal = toWorld.Inverse();
    const Vector3 origin = toLocal.Apply(ray.origin);
    const Vector3 dir = toLocal.ApplyVector(direction);
    const Vector3 lo = collider->Center() - collider->Size() * 0.5f;
    const Vector3 hi = collider->Center() + collider->Size() * 0.5f;
    float tMin = 0;
    float tMax = maxDistance;
    bool miss = false;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3 && !miss; ++axis) {
      if (std::fabs(d[axis]) < 1e-12f) {
        miss = o[axis] < l[axis] || o[axis] > h[axis];
        continue;
      }
      float t0 = (l[axis] - o[axis]) / d[axis];
      float t1 = (h[axis] - o[axis]) / d[axis];
      if (t0 > t1) std::swap(t0, t1);
      tMin = std::max(tMin, t0);
      tMax = std::min(tMax, t1);
      miss = tMin > tMax;
    }
    if (miss || (best && tMin >= best->distance)) continue;
    best = RaycastHit{collider, ray.origin + direction * tMin, tMin};
  }
  return best;
}

}  // namespace Physics

}  // namespace engine::scene
