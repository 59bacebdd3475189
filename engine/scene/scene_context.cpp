#include "engine/scene/scene_context.h"

#include <limits>

#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/prefab.h"

namespace engine::scene {

/// The first initialisable of a scene's container: it injects the scene's
/// components and wakes its objects, so every controller's Initialize sees a
/// scene that is awake.
class SceneActivator final : public di::IInitializable {
 public:
  explicit SceneActivator(SceneContext& context) : context_(&context) {}
  void Initialize() override { context_->Activate(); }

 private:
  SceneContext* context_;
};

SceneContext::SceneContext(Scene& scene, const std::shared_ptr<di::Container>& parent)
    : scene_(&scene), container_(parent ? parent->CreateChild() : di::Container::Create()) {}

SceneContext::~SceneContext() { Dispose(); }

void SceneContext::Start(const std::vector<SceneBinding>& bindings, const std::function<void(di::Container&)>& install,
                         std::unique_ptr<Scene::BuildScope> scope) {
  scope_ = std::move(scope);
  di::Container& container = *container_;
  container.Bind<SceneContext>().FromInstance(shared_from_this()).AsSingle();
  container.BindInterfacesTo<SceneActivator>().FromInstance(std::make_shared<SceneActivator>(*this)).AsSingle();
  container.BindExecutionOrder<SceneActivator>(std::numeric_limits<int>::min());
  for (const SceneBinding& binding : bindings) binding.bind(container);
  if (install) install(container);
  container.Start();
  if (!started_) Activate();
}

void SceneContext::Activate() {
  if (started_) return;
  started_ = true;
  scene_->ForEachPendingComponent([&](Component& component) { InjectInto(component); });
  scope_.reset();
}

void SceneContext::InjectInto(Component& component) {
  if (component.injected_ || !component.injector_) return;
  component.injected_ = true;
  component.injector_(*container_, component);
}

void SceneContext::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // A container that failed to start still holds the scene's build scope; the
  // scene goes before this context, so the scope must end here.
  scope_.reset();
  container_->Dispose();
}

GameObject& SceneContext::Instantiate(const Prefab& prefab, Transform* parent, bool active) {
  Scene::BuildScope scope(*scene_);
  GameObject& root = prefab.Build(*scene_, parent, active);
  scene_->ForEachPendingComponent([&](Component& component) { InjectInto(component); });
  return root;
}

}  // namespace engine::scene
