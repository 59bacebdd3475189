/*
 * Runs a stored build function on a freshly made root, and sends new copies through the scene's
 * context once that has started, or straight into the scene before that.
 */
#include "engine/scene/prefab.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"

namespace engine::scene {

Prefab::Prefab(std::string name, bool ui, BuildFn build) : name_(std::move(name)), ui_(ui), build_(std::move(build)) {}

GameObject& Prefab::Build(Scene& scene, Transform* parent, bool active) const {
  Scene::BuildScope scope(scene);
  GameObject& root = ui_ ? scene.CreateUiObject(name_, parent) : scene.CreateObject(name_, parent);
  SceneBuilder builder(scene);
  if (build_) build_(builder, root);
  // Done while the build scope is still open, so the root is already off when the subtree would
  // wake.
  if (!active) root.SetActive(false);
  return root;
}

GameObject& Instantiate(Scene& scene, const Prefab& prefab, Transform* parent, bool active) {
  if (SceneContext* context = scene.Context(); context && context->Started()) {
    return context->Instantiate(prefab, parent, active);
  }
  // Build opens a scope of its own inside this one, which closes last, on return.
  Scene::BuildScope scope(scene);
  return prefab.Build(scene, parent, active);
}

GameObject& Instantiate(const Prefab& prefab, Transform& parent, bool active) {
  return Instantiate(parent.GetScene(), prefab, &parent, active);
}

}  // namespace engine::scene
