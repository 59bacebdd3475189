#pragma once
/// SceneContext: a scene's container (a child of the application's) and the
/// instantiation of prefabs with injection. SceneManager makes one per loaded
/// scene; it is bound in its own container, so controllers can take it as a
/// dependency to instantiate prefabs whose components are injected.
///
/// Start order (inside the container's Start): queued injections and non-lazy
/// singles first; then, before any other Initialize, the scene's components
/// are injected and its objects woken (Awake/OnEnable); then the controllers'
/// Initialize, in binding order. Dispose runs the controllers' Dispose (in
/// reverse) while the scene's objects still exist.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine::di {
class Container;
}

namespace engine::scene {

/// One scene object bound by id, recorded by SceneBuilder::Bind.
struct SceneBinding {
  std::string id;
  std::function<void(di::Container&)> bind;
};

class SceneContext : public std::enable_shared_from_this<SceneContext> {
 public:
  /// `parent` may be null (a root container of its own).
  SceneContext(Scene& scene, const std::shared_ptr<di::Container>& parent);
  ~SceneContext();
  SceneContext(const SceneContext&) = delete;
  SceneContext& operator=(const SceneContext&) = delete;

  di::Container& Container() const { return *container_; }
  std::shared_ptr<di::Container> SharedContainer() const { return container_; }
  Scene& GetScene() const { return *scene_; }

  /// Binds the scene objects by id and runs the installer; then starts the
  /// container, which wakes the scene (order above). `scope` is the build
  /// scope the scene was built in; it closes inside Start.
  void Start(const std::vector<SceneBinding>& bindings, const std::function<void(di::Container&)>& install,
             std::unique_ptr<Scene::BuildScope> scope);
  /// The controllers' Dispose; the container lets go of what it holds. Once.
  void Dispose();
  bool Started() const { return started_; }

  /// Builds the prefab under `parent` (a root when null), injects every
  /// component of it that declares dependencies, then wakes it. The container
  /// must have started. With `active` false the root stays inactive (see prefab.h).
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool active = true);
  /// Injects one component from the container (a component added at run time).
  void InjectInto(Component& component);

 private:
  friend class SceneActivator;
  void Activate();

  Scene* scene_;
  std::shared_ptr<di::Container> container_;
  std::unique_ptr<Scene::BuildScope> scope_;
  bool started_ = false;
  bool disposed_ = false;
};

}  // namespace engine::scene
