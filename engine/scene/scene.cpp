// Scene: object creation, activation, destruction and the per-frame passes.
//
// Index:
//   1. creation and build scopes
//   2. activation (Reconcile)
//   3. destruction
//   4. lookups
//   5. per-frame passes and unloading

#include "engine/scene/scene.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/detail/guarded.h"
#include "engine/scene/layout.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"

namespace engine::scene {

namespace {

constexpr std::string_view kSceneTag = "Scene";

}  // namespace

// The scope's token (a source linked to the scene's) is made only if the
// callback begins a wait: most begin none.
template <class F>
void Scene::GuardedIn(Component& component, F&& call) {
  const tasks::CancellationScope scope(tasks::CancellationScope::Deferred{}, &Component::WaitsTokenOf, &component);
  detail::Guarded(kSceneTag, std::forward<F>(call));
}

// Made on first request: the source is linked to the scene's token, so unloading or cancelling
// there reaches it too. The token is kept in a member because callers get a reference to it.
const tasks::CancellationToken& Component::WaitsToken() {
  if (!waits_) {
    const tasks::CancellationToken scene = owner_ ? owner_->GetScene().Manager().SceneToken() : tasks::CancellationToken();
    waits_ = std::make_unique<tasks::CancellationTokenSource>(
        tasks::CancellationTokenSource::CreateLinkedTokenSource(scene));
    waitsToken_ = waits_->Token();
    // EndWaits cancels only a source that exists. When the first request comes after destruction
    // began, the new source is cancelled here, so a late wait gets an already cancelled token.
    if (dying_ || gone_) waits_->Cancel();
  }
  return waitsToken_;
}

const tasks::CancellationToken& Component::WaitsTokenOf(void* component) {
  return static_cast<Component*>(component)->WaitsToken();
}

tasks::CancellationToken Component::DestroyToken() { return WaitsToken(); }

// The cancelled source is kept, so tokens handed out before and after this call both read as
// cancelled. A component that never asked for a token costs nothing here.
void Component::EndWaits() noexcept {
  if (waits_) waits_->Cancel();
}

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : manager_(&manager), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Unload empties roots_, so a scene already unloaded doesn't run its callbacks a second time.
  if (!roots_.empty()) Unload();
}

void Scene::SetContext(std::shared_ptr<SceneContext> context) { context_ = std::move(context); }

// Leaves context_ null, so Context() returns null from here on.
std::shared_ptr<SceneContext> Scene::TakeContext() { return std::move(context_); }

// --- 1. Creation and build scopes -----------------------------------------------------

GameObject& Scene::CreateObject(std::string name, Transform* parent) { return MakeObject(std::move(name), parent, false); }

GameObject& Scene::CreateUiObject(std::string name, Transform* parent) { return MakeObject(std::move(name), parent, true); }

GameObject& Scene::MakeObject(std::string name, Transform* parent, bool rect) {
  auto object = std::make_shared<GameObject>(GameObject::PassKey{}, *this, std::move(name));
  std::shared_ptr<Transform> transform;
  if (rect) {
    transform = std::make_shared<RectTransform>();
  } else {
    transform = std::make_shared<Transform>();
  }
  // The transform is linked by hand rather than through Attach, which puts it first in components_
  // and delays its activation until the object is in the tree.
  transform->owner_ = object.get();
  object->transform_ = transform.get();
  object->components_.push_back(transform);
  GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
  object->parent_ = parentObject;
  (parentObject ? parentObject->children_ : roots_).push_back(object);
  // The parent's destruction walks its children, so the new child needs only the flags and no
  // request of its own.
  if (parentObject && parentObject->destroyRequested_) {
    object->destroyRequested_ = true;
    transform->destroyRequested_ = true;
  }
  if (Building()) {
    object->pending_ = true;
    transform->pending_ = true;
    pendingObjects_.push_back(object.get());
    pendingComponents_.push_back(transform.get());
  }
  // Comes after the link to the parent and before Reconcile, whose callbacks may already read the
  // rectangle.
  if (rect) static_cast<RectTransform&>(*transform).Recalculate();
  if (!Building()) Reconcile(*object);
  return *object;
}

void Scene::Attach(GameObject& object, std::shared_ptr<Component> component, ComponentInjector injector) {
  // Taken before the shared pointer is moved into components_; the reference stays valid because
  // the list then owns the component.
  Component& c = *component;
  c.owner_ = &object;
  c.injector_ = injector;
  c.destroyRequested_ = object.destroyRequested_;
  object.components_.push_back(std::move(component));
  // While a scope is open this holds even for an object that is already awake; the last loop of
  // EndBuild then wakes the component.
  if (Building() || object.pending_) {
    c.pending_ = true;
    pendingComponents_.push_back(&c);
    return;
  }
  ReconcileComponent(c);
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(&scene) { ++scene_->buildDepth_; }

Scene::BuildScope::~BuildScope() {
  // Nested scopes only count: closing from 2 to 1 does nothing, from 1 to 0 activates. Building()
  // is already false inside EndBuild, so objects that an Awake creates are activated at once.
  if (--scene_->buildDepth_ == 0) scene_->EndBuild();
}

void Scene::EndBuild() {
  std::vector<GameObject*> objects;
  // Both lists are swapped out first because callbacks run below may open a new scope, which fills
  // the members again.
  objects.swap(pendingObjects_);
  std::vector<Component*> components;
  components.swap(pendingComponents_);
  // The tops of the built trees: their parents were already awake (or none).
  std::vector<GameObject*> tops;
  // Must run before the pending flags are cleared, since it tests the parent's flag. With a new A
  // under an awake object and a new B under A, only A is a top; Reconcile(A) reaches B.
  for (GameObject* object : objects) {
    if (!object->gone_ && (!object->parent_ || !object->parent_->pending_)) tops.push_back(object);
  }
  // All flags are cleared before the first callback. A child still pending would be computed as
  // inactive, and a pending component would be skipped.
  for (GameObject* object : objects) object->pending_ = false;
  for (Component* component : components) component->pending_ = false;
  for (GameObject* top : tops) {
    if (!top->gone_) Reconcile(*top);
  }
  // Components added to objects that were awake already.
  for (Component* component : components) {
    // Components already reached through a top come by again, but awoken_ and live_ are up to
    // date, so no callback repeats.
    if (!component->gone_) ReconcileComponent(*component);
  }
}

// --- 2. Activation --------------------------------------------------------------------

void Scene::Reconcile(GameObject& object) {
  if (object.gone_) return;
  // Reads the parent's stored flag instead of walking up, so parents must be reconciled before
  // their children. A root counts as having an active parent.
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
  // A dying object always comes out inactive; FinalizeDestroy and Unload rely on this to get
  // OnDisable out of an ordinary Reconcile.
  object.activeInHierarchy_ = object.activeSelf_ && parentActive && !object.pending_ && !object.dying_;
  if (object.activeInHierarchy_) object.awoken_ = true;
  // Index loops: callbacks may add components or children meanwhile.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // The copy keeps the component alive if its own callback removes it from the list.
    auto keep = object.components_[i];
    ReconcileComponent(*keep);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    auto keep = object.children_[i];
    Reconcile(*keep);
  }
}

void Scene::ReconcileComponent(Component& component) {
  if (component.gone_ || component.pending_ || !component.owner_) return;
  const bool active = component.owner_->activeInHierarchy_;
  if (active && !component.awoken_) {
    // Set before the calls, so a nested Reconcile started from Awake can't run Awake twice. Only
    // the object's active state matters here: a disabled component on an active object still gets
    // Awake.
    component.awoken_ = true;
    detail::Guarded(kSceneTag, [&] { component.EngineAwake(); });
    GuardedIn(component, [&] { component.Awake(); });
    if (component.gone_) return;
  }
  // Computed afresh because Awake may have disabled the component, deactivated its object or moved
  // it.
  const bool want = component.owner_ && component.owner_->activeInHierarchy_ && component.EnabledSelf() &&
                    !component.dying_;
  // Callbacks fire only on a change of live_, which makes repeated calls harmless. live_ is
  // updated before the callbacks so that nested calls compare against the new state.
  if (want == component.live_) return;
  component.live_ = want;
  if (want) {
    detail::Guarded(kSceneTag, [&] { component.EngineEnable(); });
    GuardedIn(component, [&] { component.OnEnable(); });
  } else {
    // Mirrors the enable order: the engine side is set up before OnEnable and taken down after
    // OnDisable.
    detail::Guarded(kSceneTag, [&] { component.OnDisable(); });
    detail::Guarded(kSceneTag, [&] { component.EngineDisable(); });
  }
}

void Scene::RegisterBehaviour(Behaviour& behaviour) {
  // A behaviour enabled again after its Start skips this list and goes straight back to its
  // updates.
  if (!behaviour.started_) starting_.Add(behaviour);
  if (behaviour.updateFlags_ & Behaviour::kUpdate) updating_.Add(behaviour);
  if (behaviour.updateFlags_ & Behaviour::kLateUpdate) lateUpdating_.Add(behaviour);
}

void Scene::UnregisterBehaviour(Behaviour& behaviour) {
  // A behaviour disabled before its Start leaves this list with started_ still false, so
  // registering it again queues the Start anew.
  starting_.Remove(behaviour);
  updating_.Remove(behaviour);
  lateUpdating_.Remove(behaviour);
}

void Scene::Reparent(GameObject& object, GameObject* parent, int index) {
  // Holds the object while it is in neither list. The object must be in its current sibling list,
  // as the search result is erased unchecked.
  auto keep = object.Shared();
  auto& from = SiblingsOf(object);
  from.erase(std::find(from.begin(), from.end(), keep));
  object.parent_ = parent;
  auto& to = SiblingsOf(object);
  // The index counts after removal. Moving A to 2 within A, B, C leaves B, C and gives B, C, A; an
  // index of 9 is clamped to the same place.
  const size_t at = index < 0 ? to.size() : std::min(static_cast<size_t>(index), to.size());
  to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), keep);
  if (parent && parent->destroyRequested_ && !object.destroyRequested_) MarkDestroyRequested(object);
  Reconcile(object);
}

std::vector<std::shared_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

// --- 3. Destruction -------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
  // Marking covers the subtree, so destroying a child after its parent returns here and the
  // parent's request handles both.
  if (object.destroyRequested_ || object.gone_) return;
  MarkDestroyRequested(object);
  destroys_.push_back({object.Shared(), nullptr});
}

void Scene::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    core::Log::Error("A transform goes only with its object: destroy the object instead", kSceneTag);
    return;
  }
  if (component.destroyRequested_ || component.gone_) return;
  component.destroyRequested_ = true;
  destroys_.push_back({nullptr, component.Shared()});
}

void Scene::DestroyImmediate(GameObject& object) {
  if (object.gone_) return;
  // A request queued earlier by Destroy stays in the queue; FinishDestroys later finds the object
  // gone and skips it.
  if (!object.destroyRequested_) MarkDestroyRequested(object);
  FinalizeDestroy(object);
}

void Scene::MarkDestroyRequested(GameObject& object) {
  object.destroyRequested_ = true;
  for (auto& component : object.components_) component->destroyRequested_ = true;
  for (auto& child : object.children_) MarkDestroyRequested(*child);
}

// Unlike destroyRequested_, which leaves the object active until the end of the frame, this flag
// makes the next Reconcile disable the whole subtree.
void Scene::MarkDying(GameObject& object) {
  object.dying_ = true;
  for (auto& component : object.components_) component->dying_ = true;
  for (auto& child : object.children_) MarkDying(*child);
}

void Scene::EndWaits(GameObject& object) {
  // Cancelling resumes coroutines, which may change the tree: walk a copy.
  const auto components = object.components_;
  const auto children = object.children_;
  for (const auto& component : components) component->EndWaits();
  for (const auto& child : children) EndWaits(*child);
}

void Scene::CallOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    auto keep = object.components_[i];
    if (keep->gone_) continue;
    // As on the platform, only components that woke up hear OnDestroy.
    if (keep->awoken_) detail::Guarded(kSceneTag, [&] { keep->OnDestroy(); });
    detail::Guarded(kSceneTag, [&] { keep->EngineDestroy(); });
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    auto keep = object.children_[i];
    CallOnDestroy(*keep);
  }
}

// Calls no callbacks and must come last: Reconcile and CallOnDestroy skip whatever is gone, so
// marking earlier would lose OnDisable and OnDestroy.
void Scene::MarkGone(GameObject& object) {
  object.gone_ = true;
  object.activeInHierarchy_ = false;
  for (auto& component : object.components_) {
    component->gone_ = true;
    component->live_ = false;
    component->lifetime_.reset();
  }
  for (auto& child : object.children_) MarkGone(*child);
}

void Scene::FinalizeDestroy(GameObject& object) {
  // The dying_ test stops a callback of the subtree from starting the same destruction again.
  if (object.gone_ || object.dying_) return;
  // Erasing from the siblings may drop the last other reference, and MarkGone still needs the
  // object.
  auto keep = object.Shared();
  MarkDying(object);
  EndWaits(object);  // while everything of the object still lives
  Reconcile(object);
  CallOnDestroy(object);
  // Looked up only after the callbacks, which may have moved the object or changed the list.
  auto& siblings = SiblingsOf(object);
  auto it = std::find(siblings.begin(), siblings.end(), keep);
  if (it != siblings.end()) siblings.erase(it);
  MarkGone(object);
}

void Scene::FinalizeDestroy(Component& component) {
  if (component.gone_ || component.dying_ || !component.owner_) return;
  auto keep = component.Shared();
  component.dying_ = true;
  component.EndWaits();
  // With dying_ set the wanted state is false, so a live component gets OnDisable here, before
  // OnDestroy.
  ReconcileComponent(component);
  if (component.awoken_) detail::Guarded(kSceneTag, [&] { component.OnDestroy(); });
  detail::Guarded(kSceneTag, [&] { component.EngineDestroy(); });
  auto& list = component.owner_->components_;
  auto it = std::find(list.begin(), list.end(), keep);
  if (it != list.end()) list.erase(it);
  component.gone_ = true;
  component.lifetime_.reset();
  // Cleared last, since the steps above reach the active state and the component list through the
  // owner.
  component.owner_ = nullptr;
}

void Scene::FinishDestroys() {
  // OnDestroy may destroy more: those go in the same pass.
  for (int round = 0; !destroys_.empty() && round < 64; ++round) {
    // Destroy calls made by callbacks go into the emptied destroys_, not the list being walked,
    // and are taken in the next round. After 64 rounds the rest waits for the next call.
    destroysRunning_.swap(destroys_);
    for (auto& request : destroysRunning_) {
      if (request.object) FinalizeDestroy(*request.object);
      if (request.component) FinalizeDestroy(*request.component);
    }
    destroysRunning_.clear();
  }
}

// --- 4. Lookups -----------------------------------------------------------------------

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // Root names may repeat: when the first match lacks the rest of the path, the next root of
    // that name is tried. For "A/B/C", the root A is asked for "B/C".
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
GameObject* FindNamed(const GameObject& object, std::string_view name) {
  if (object.Name() == name) return const_cast<GameObject*>(&object);
  for (const auto& child : object.Children()) {
    if (GameObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::FindByName(std::string_view name) const {
  for (const auto& root : roots_) {
    if (GameObject* found = FindNamed(*root, name)) return found;
  }
  return nullptr;
}

// --- 5. Per-frame passes and unloading -------------------------------------------------

void Scene::RunUpdate(const FrameTime& time) {
  starting_.ForEach([&](Behaviour& behaviour) {
    if (behaviour.destroyRequested_ || !behaviour.live_) return;
    // Removed and marked before the call, so a Start that throws is not retried and Update still
    // follows. Behaviours that fail the test above stay queued.
    starting_.Remove(behaviour);
    behaviour.started_ = true;
    GuardedIn(behaviour, [&] { behaviour.Start(); });
  });
  updating_.ForEach([&](Behaviour& behaviour) {
    // Skips a behaviour enabled by another's Update in this pass, as its Start has not run yet.
    if (!behaviour.started_ || behaviour.destroyRequested_) return;
    GuardedIn(behaviour, [&] { behaviour.Update(); });
  });
  // Groups run in the order of TickGroup. Tick needs no earlier Start and runs outside the
  // component's wait scope.
  for (auto& group : ticking_) {
    group.ForEach([&](TickedBehaviour& ticked) {
      if (ticked.destroyRequested_) return;
      detail::Guarded(kSceneTag, [&] { ticked.Tick(time); });
    });
  }
}

void Scene::RunLateUpdate(const FrameTime&) {
  lateUpdating_.ForEach([&](Behaviour& behaviour) {
    if (!behaviour.started_ || behaviour.destroyRequested_) return;
    GuardedIn(behaviour, [&] { behaviour.LateUpdate(); });
  });
  // Runs before layout, so the layout pass works on the tree without the objects destroyed this
  // frame.
  FinishDestroys();
  // After every script of the frame moved things: what is drawn is laid out.
  detail::Guarded(kSceneTag, [&] { detail::RunSceneLayout(*this); });
}

void Scene::Unload() {
  loaded_ = false;
  // Callbacks may change roots_, so every step walks this copy, which also keeps the roots alive
  // until the end.
  auto roots = roots_;
  for (auto& root : roots) {
    MarkDestroyRequested(*root);
    MarkDying(*root);
  }
  // Waits end only after all roots are marked, so a coroutine resumed here sees objects of the
  // other trees as destroyed too.
  for (auto& root : roots) EndWaits(*root);
  // Every OnDisable first, then every OnDestroy, each in tree order.
  for (auto& root : roots) Reconcile(*root);
  for (auto& root : roots) CallOnDestroy(*root);
  for (auto& root : roots) MarkGone(*root);
  roots_.clear();
  // Requests still queued are dropped, because the steps above have already taken the tree down.
  destroys_.clear();
}

}  // namespace engine::scene
