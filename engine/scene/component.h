#pragma once
/// The base of every scene component (Component), of components with an
/// enabled flag and per-frame callbacks (Behaviour), the common base of
/// everything a timeline can bind (Object), and Ref<T>, a weak reference that
/// reads as null once its target is destroyed.
///
/// Lifecycle of a behaviour (see scene.h for the phases of a frame):
///
/// | when                                                 | callback                 |
/// |------------------------------------------------------|--------------------------|
/// | its object first becomes active in the hierarchy     | Awake (enabled or not)   |
/// | it becomes enabled and its object active             | OnEnable                 |
/// | before its first Update (the scene's Update pass)    | Start, once              |
/// | every frame while enabled and active                 | Update, LateUpdate (opt-in) |
/// | it or its object is disabled, or it is destroyed     | OnDisable                |
/// | at the end of the frame's LateUpdate after Destroy   | OnDestroy                |
///
/// Objects built together (a scene load, a prefab) get these callbacks only
/// when the whole build is done and injected, parents before children.
/// Warning: a component is owned by its object; keep a Ref<T> or a
/// shared_ptr, never a raw pointer, across frames when the object can go.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/scene/fwd.h"
#include "engine/tasks/cancellation.h"

namespace engine::di {
class Container;
}

namespace engine::scene {

using core::Vector2;
using core::Vector3;

/// Access to a component or object after it was destroyed.
class MissingReferenceException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Everything a timeline track can be bound to: a game object or a component.
class Object {
 public:
  virtual ~Object() = default;
  /// True from the moment Destroy is asked for it (the callbacks come later).
  virtual bool IsDestroyed() const = 0;
  virtual const std::string& Name() const = 0;
  /// The owning pointer of this object (for weak references to any Object).
  virtual std::shared_ptr<Object> SharedObject() = 0;
};

/// Injects the container's dependencies into a component whose type only
/// AddComponent knew (set for types that declare `using Inject = di::Deps<...>`
/// or a `Dependencies` struct with `Construct(Dependencies)`).
using ComponentInjector = void (*)(di::Container& container, Component& component);

class Component : public Object, public std::enable_shared_from_this<Component> {
 public:
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Throws MissingReferenceException once the component was destroyed for good.
  GameObject& GetGameObject() const;
  Transform& GetTransform() const;
  /// Null when the object has a plain transform.
  RectTransform* GetRectTransform() const;
  Scene& GetScene() const;
  /// The object's name.
  const std::string& Name() const override;
  bool IsDestroyed() const override { return destroyRequested_; }
  /// Enabled (for behaviours) and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }

  /// The first component of type T on the same object.
  template <class T>
  T* GetComponent() const;

  /// Expires when the component is destroyed (not when it is freed): link
  /// tweens and callbacks that touch it to this (tween_link.h).
  std::weak_ptr<const void> Lifetime() const;
  /// Cancelled when the component's destruction begins (before its OnDisable
  /// and OnDestroy) or its scene unloads; made at first use. Awake, OnEnable,
  /// Start, Update and LateUpdate run in a tasks::CancellationScope of it, so
  /// a wait begun there without a token ends with the component.
  tasks::CancellationToken DestroyToken();

  template <class T = Component>
  std::shared_ptr<T> Shared() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  std::shared_ptr<Object> SharedObject() override { return shared_from_this(); }

 protected:
  Component() = default;

  // User callbacks (see the table above). Engine components that need their
  // own bookkeeping use the Engine* hooks, so derived classes can override
  // these freely.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// Engine hooks, run before OnEnable/Awake and after OnDisable/OnDestroy.
  virtual void EngineAwake() {}
  virtual void EngineEnable() {}
  virtual void EngineDisable() {}
  virtual void EngineDestroy() {}
  /// The component's own enabled flag; plain components are always enabled.
  virtual bool EnabledSelf() const { return true; }

  /// Re-evaluates IsActiveAndEnabled after the enabled flag changed.
  void RefreshLive();
  /// The object, or null before attachment and after destruction (no throw).
  GameObject* OwnerOrNull() const { return gone_ ? nullptr : owner_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneContext;
  template <class T>
  friend class Ref;

  GameObject* owner_ = nullptr;
  ComponentInjector injector_ = nullptr;
  mutable std::shared_ptr<const void> lifetime_;  ///< made on first use, dropped at destruction
  const tasks::CancellationToken& WaitsToken();
  static const tasks::CancellationToken& WaitsTokenOf(void* component);  ///< for a deferred scope
  void EndWaits() noexcept;
  std::unique_ptr<tasks::CancellationTokenSource> waits_;  ///< behind DestroyToken, made on first use
  tasks::CancellationToken waitsToken_;
  bool awoken_ = false;
  bool live_ = false;              ///< OnEnable was called last (not OnDisable)
  bool destroyRequested_ = false;  ///< Destroy asked; callbacks at the end of the frame
  bool dying_ = false;             ///< final destruction running (OnDisable, OnDestroy)
  bool gone_ = false;              ///< OnDestroy ran; detached from its object
  bool pending_ = false;           ///< built inside a build scope, not activated yet
  bool injected_ = false;
};

/// A component with an enabled flag and the Start / Update / LateUpdate callbacks.
class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Started() const { return started_; }

 protected:
  Behaviour() = default;

  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  enum UpdateFlags : uint8_t { kNoUpdates = 0, kUpdate = 1, kLateUpdate = 2 };
  /// Opts in to Update and/or LateUpdate; call it in the constructor. Only
  /// behaviours that asked are visited each frame.
  void ReceiveUpdates(uint8_t flags) { updateFlags_ = flags; }

  void EngineEnable() override;
  void EngineDisable() override;
  bool EnabledSelf() const override { return enabled_; }

 private:
  friend class Scene;
  bool enabled_ = true;
  bool started_ = false;
  uint8_t updateFlags_ = kNoUpdates;
  int updateSlot_ = -1;
  int lateSlot_ = -1;
  int startSlot_ = -1;
};

/// A weak reference to a component or object: Get() is null once the target
/// is destroyed (or asked to be). Use it for references between objects that
/// can outlive each other (a canvas's camera, a button's target graphic).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      raw_ = target;
      if constexpr (std::is_same_v<T, Object>) {
        weak_ = target->SharedObject();
      } else {
        weak_ = std::shared_ptr<T>(target->shared_from_this(), target);
      }
    }
  }
  Ref(T& target) : Ref(&target) {}
  Ref(const std::shared_ptr<T>& target) : raw_(target.get()), weak_(target) {}

  T* Get() const { return raw_ && !weak_.expired() && !raw_->IsDestroyed() ? raw_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.raw_ == b.raw_; }

 private:
  T* raw_ = nullptr;
  std::weak_ptr<T> weak_;
};

}  // namespace engine::scene
