#pragma once
/// Prefab: a recipe for a subtree of objects, made by Instantiate as often as
/// needed (letter cells, flying coins, list items). A template is a function,
/// not a copy of live objects, so every reference inside it is wired by the
/// same code that builds it and nothing needs remapping.
///
/// Instantiate builds the subtree dormant, injects it when the scene has a
/// container, then wakes it (Awake/OnEnable) before returning: the new
/// objects are live at once, and Start follows before their first Update.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/fwd.h"

namespace engine::scene {

class Prefab {
 public:
  /// `build` adds components and children to `root`, which is made for it
  /// (an interface object with a RectTransform when `ui`).
  using BuildFn = std::function<void(SceneBuilder& builder, GameObject& root)>;
  Prefab(std::string name, bool ui, BuildFn build);

  const std::string& Name() const { return name_; }
  bool Ui() const { return ui_; }
  /// Builds the subtree under `parent`; it stays dormant until the caller's build scope closes.
  GameObject& Build(Scene& scene, Transform* parent, bool active = true) const;

 private:
  std::string name_;
  bool ui_;
  BuildFn build_;
};

/// Builds the prefab under `parent` in the scene, injected through the
/// scene's container when it has one, and wakes it. With `active` false the
/// copy's root is left inactive: it is injected but wakes only when activated.
GameObject& Instantiate(Scene& scene, const Prefab& prefab, Transform* parent = nullptr, bool active = true);
/// The same under a parent, in the parent's scene.
GameObject& Instantiate(const Prefab& prefab, Transform& parent, bool active = true);

}  // namespace engine::scene
