#pragma once
/// GameObject: a named node of the scene tree that holds components, with its
/// own active flag. Every object has a Transform (or a RectTransform, for
/// interface objects) as its first component; parent and children are reached
/// through it or through Parent()/Children() here.
///
/// Activation: ActiveInHierarchy() is ActiveSelf() of the object and of every
/// ancestor. SetActive takes effect at once: OnEnable/OnDisable of the
/// components of the subtree run inside the call, parents before children.
/// Objects are made by Scene::CreateObject, SceneBuilder or Instantiate.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/injectable.h"
#include "engine/scene/rect_transform.h"

namespace engine::scene {

class GameObject final : public Object, public std::enable_shared_from_this<GameObject> {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  GameObject(PassKey, Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool IsDestroyed() const override { return destroyRequested_; }

  /// 0..31; cameras draw the world objects of the layers in their culling mask.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  /// Null for an object with a plain transform.
  RectTransform* GetRectTransform() const;
  Scene& GetScene() const { return *scene_; }

  GameObject* Parent() const { return parent_; }
  std::span<const std::shared_ptr<GameObject>> Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject& Child(size_t index) const { return *children_.at(index); }
  /// The descendant at a path of names ("Panel/PlayButton"); null when absent.
  GameObject* Find(std::string_view path) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    static_assert(!std::is_base_of_v<Transform, T>, "an object's transform comes with it");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component), detail::InjectorOf<T>());
    return result;
  }
  /// The first component of type T (or derived from it); null when none.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->gone_) continue;
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (component->gone_) continue;
      if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    }
  }
  /// Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  /// This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  std::span<const std::shared_ptr<Component>> Components() const { return components_; }

  std::shared_ptr<GameObject> Shared() { return shared_from_this(); }
  std::shared_ptr<Object> SharedObject() override { return shared_from_this(); }

 private:
  friend class Scene;
  friend class Transform;
  friend class RectTransform;
  void Attach(std::shared_ptr<Component> component, ComponentInjector injector);

  Scene* scene_;
  std::string name_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool awoken_ = false;
  bool destroyRequested_ = false;
  bool dying_ = false;
  bool gone_ = false;
  bool pending_ = false;  ///< built inside a build scope, not activated yet
};

template <class T>
T* Component::GetComponent() const {
  return GetGameObject().GetComponent<T>();
}

}  // namespace engine::scene
