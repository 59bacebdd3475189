// GameObject, Component, Behaviour and TickedBehaviour: the parts of their
// lifecycle that live on the objects themselves; the scene does the rest.

#include "engine/scene/game_object.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace engine::scene {

// --- Component ------------------------------------------------------------------

Component::~Component() = default;

// Two conditions, because the component may outlive its object: the object's destructor clears
// owner_, while gone_ marks a destroyed component whose owner pointer may still be set. The
// transform and scene accessors go through this check.
GameObject& Component::GetGameObject() const {
  if (!owner_ || gone_) throw MissingReferenceException("The component was destroyed; its object is gone");
  return *owner_;
}

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }

RectTransform* Component::GetRectTransform() const { return GetGameObject().GetRectTransform(); }

Scene& Component::GetScene() const { return GetGameObject().GetScene(); }

// Unlike the other accessors this does not throw, so a destroyed component can still be named in a
// message. The fallback is static because a reference is returned.
const std::string& Component::Name() const {
  static const std::string kGone = "(destroyed)";
  return owner_ && !gone_ ? owner_->Name() : kGone;
}

// The token is made on first request and shared by later ones. A destroyed component returns an
// empty pointer, which reads as expired.
std::weak_ptr<const void> Component::Lifetime() const {
  if (gone_) return {};
  if (!lifetime_) lifetime_ = std::make_shared<int>(0);
  return lifetime_;
}

void Component::RefreshLive() {
  if (owner_ && !gone_) owner_->GetScene().ReconcileComponent(*this);
}

// --- Behaviour ------------------------------------------------------------------

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLive();
}

void Behaviour::EngineEnable() { GetScene().RegisterBehaviour(*this); }

void Behaviour::EngineDisable() { GetScene().UnregisterBehaviour(*this); }

void TickedBehaviour::EngineEnable() {
  Behaviour::EngineEnable();
  GetScene().ticking_[static_cast<int>(group_)].Add(*this);
}

// Undoes EngineEnable in reverse order: off the tick list first, then unregistered.
void TickedBehaviour::EngineDisable() {
  GetScene().ticking_[static_cast<int>(group_)].Remove(*this);
  Behaviour::EngineDisable();
}

// --- GameObject -----------------------------------------------------------------

GameObject::GameObject(PassKey, Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components kept alive elsewhere must not reach a freed object.
  for (auto& component : components_) component->owner_ = nullptr;
}

RectTransform* GameObject::GetRectTransform() const {
  return transform_->IsRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A destroyed object still records the flag, but the scene is not asked to run callbacks for it.
  if (!gone_) scene_->Reconcile(*this);
}

// For "Panel/PlayButton" the first pass finds the child Panel and leaves "PlayButton" for the
// second. Among siblings of the same name only the first is followed, with no way back to the
// others. An empty path returns this object, and inactive children are found too.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

void GameObject::Attach(std::shared_ptr<Component> component, ComponentInjector injector) {
  scene_->Attach(*this, std::move(component), injector);
}

}  // namespace engine::scene
