#pragma once
/// The dependency-injection container: installers add bindings, `Start` makes the
/// non-lazy singles and initialises, `Dispose` ends everything in reverse.
///
/// Include this in installers and composition roots only; services declare their
/// dependencies with engine/di/inject.h and never see the container.
///
/// Index
///   ContainerState, ValidationReport
///   InjectContext     what a factory method of a binding receives
///   Container         binding, installing, resolving, lifecycle, validation
///   Instantiator      an injectable, non-owning handle for making objects later
///   (detail/binder.h) the binding statement: Bind<I>().To<T>().AsSingle().NonLazy()
///   template definitions
///
/// Life of a container:
///   1. Installing: installers run; each binding statement takes effect at its end.
///   2. Start(): queued objects are injected; the non-lazy bindings are resolved in
///      binding order; every IInitializable binding is resolved and `Initialize`
///      runs on each object once, in binding order (BindExecutionOrder first).
///   3. Started: resolving goes on; no more bindings.
///   4. Dispose() (or the destructor): `Dispose` on every IDisposable in reverse
///      order (an exception is logged and the others still run), then the held
///      objects are released, last made first.
/// Sub-containers made while installing run steps 2 and 4 inside their parent's,
/// at the place where they were made. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/di/binding_id.h"
#include "engine/di/detail/construct.h"
#include "engine/di/detail/record.h"
#include "engine/di/errors.h"
#include "engine/di/factory.h"
#include "engine/di/fwd.h"
#include "engine/di/inject.h"
#include "engine/di/inject_into.h"
#include "engine/di/installer.h"
#include "engine/di/lifecycle.h"
#include "engine/di/type_name.h"

namespace engine::di {

enum class ContainerState { Installing, Starting, Started, Disposed };

/// Every fault the validation pass found, in the order found, with the same texts as the run-time errors.
struct ValidationReport {
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
  /// One error per line.
  std::string ToString() const;
};

/// What a factory method (FromMethod) receives.
class InjectContext {
 public:
  InjectContext(Container& container, const std::type_info* objectType, const detail::BindingRecord* record)
      : container_(&container), objectType_(objectType), record_(record) {}

  /// The container that holds the binding being made.
  Container& GetContainer() const { return *container_; }
  /// The class the result is injected into; null for a direct Resolve or the start-up pass.
  const std::type_info* ObjectType() const { return objectType_; }
  /// The id of the binding being made.
  const BindingId& Id() const;

  /// Lookups on behalf of the object being made: its conditions apply and the error chain goes on.
  template <class T>
  std::shared_ptr<T> Resolve(const BindingId& id = {}) const;
  template <class T>
  std::shared_ptr<T> TryResolve(const BindingId& id = {}) const;
  template <class T>
  std::vector<std::shared_ptr<T>> ResolveAll(const BindingId& id = {}) const;
  template <class T, class... Args>
  std::shared_ptr<T> Instantiate(Args&&... args) const;

  const detail::BindingRecord* Record() const { return record_; }

 private:
  const std::type_info* Building() const;

  Container* container_;
  const std::type_info* objectType_;
  const detail::BindingRecord* record_;
};

template <class P>
class Binder;
template <class... Cs>
class ContractBinder;
template <class C>
class DecorateBinder;
template <class P>
class SubContainerSource;

/// Injects into an object whose static type only the caller of InjectorFor knew (scene components).
using InjectFn = void (*)(Container& container, void* object);

class Container : public std::enable_shared_from_this<Container> {
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  explicit Container(PassKey);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  /// A root container: the application-wide one, or one for a test.
  static std::shared_ptr<Container> Create();
  /// A child with its own lifecycle, such as a scene's container under the application's: it
  /// resolves what it lacks from this one, and its owner calls its Start and Dispose. The child
  /// keeps this container alive; this container's objects never see the child's.
  std::shared_ptr<Container> CreateChild();
  /// A sub-container, made while installing: bind into it and expose chosen contracts here with
  /// FromSubContainerResolve. Its non-lazy singles, initialisables and disposables run with this
  /// container's, at the place where it was made. It holds its parent weakly.
  std::shared_ptr<Container> CreateSubContainer();
  Container* Parent() const { return parent_; }
  ContainerState State() const { return state_; }

  // ---- Binding: each statement takes effect at its end (see detail/binder.h) ----
  template <class... Cs>
  ContractBinder<Cs...> Bind();
  /// Replaces every binding of the contracts made earlier in this container.
  template <class... Cs>
  ContractBinder<Cs...> Rebind();
  /// The class's Interfaces list plus the lifecycle contracts it derives from.
  template <class T>
  Binder<T> BindInterfacesTo();
  template <class T>
  Binder<T> BindInterfacesAndSelfTo();
  /// As BindInterfacesTo, leaving out the listed contracts (to bind one of them under an id).
  template <class T, class... Except>
  Binder<T> BindInterfacesExceptTo();
  /// Wraps every binding of C made earlier in this container; the decorator's own
  /// dependency on C receives the wrapped object.
  template <class C>
  DecorateBinder<C> Decorate();
  /// An object of the scene bound by its id ("SplashMenu/PlayButton") as itself and its interfaces.
  template <class T>
  Binder<T> BindSceneObject(BindingId id, std::shared_ptr<T> object);
  template <class T, class... Args>
  ContractBinder<Factory<T, Args...>> BindFactory();
  template <class T, class... Args>
  ContractBinder<MemoryPool<T, Args...>> BindMemoryPool(MemoryPoolSettings settings = {});
  template <class T, class... Args>
  ContractBinder<MemoryPool<T, Args...>> BindMemoryPool(MemoryPoolSettings settings,
                                                        std::function<std::shared_ptr<T>(Instantiator&)> create);
  /// Objects of class T initialise before (negative) or after (positive) the others; 0 by default.
  template <class T>
  void BindExecutionOrder(int order);

  /// Builds the installer (its Inject list resolved here) and runs its bindings in place.
  template <class TInstaller, class... Args>
  void Install(Args&&... args);
  void Install(Installer& installer);

  // ---- Resolving: faults throw MissingBindingError, AmbiguousBindingError or CycleError ----
  template <class T>
  std::shared_ptr<T> Resolve(const BindingId& id = {});
  /// Null when nothing is bound.
  template <class T>
  std::shared_ptr<T> TryResolve(const BindingId& id = {});
  /// Every binding, this container's ancestors' first, each in binding order.
  template <class T>
  std::vector<std::shared_ptr<T>> ResolveAll(const BindingId& id = {});
  /// Any binding here or in an ancestor, conditions aside.
  template <class T>
  bool HasBinding(const BindingId& id = {});
  /// A new T (not bound, not held) built with its dependencies.
  template <class T, class... Args>
  std::shared_ptr<T> Instantiate(Args&&... args);
  /// Calls the object's Construct with its dependencies.
  template <class T>
  void InjectInto(T& object);
  /// Injects into the object when the container starts, before the non-lazy singles are made.
  template <class T>
  void QueueForInject(std::shared_ptr<T> object);
  template <class T>
  static InjectFn InjectorFor() {
    return [](Container& container, void* object) { container.InjectInto(*static_cast<T*>(object)); };
  }
  /// Also injectable as a dependency (`Deps<di::Instantiator>`); it does not keep the container alive.
  std::shared_ptr<Instantiator> GetInstantiator();

  // ---- Lifecycle ----
  void Start();
  void Dispose();
  /// Checks every binding without making anything: each dependency has one binding (Optional:
  /// at most one; All: any number), and no object needs itself. Then, when that holds, calls
  /// Validate on validatable installers and on the objects bound as IValidatable.
  ValidationReport Validate();

 private:
  template <class P>
  friend class Binder;
  template <class... Cs>
  friend class ContractBinder;
  template <class C>
  friend class DecorateBinder;
  friend class InjectContext;
  friend class detail::Resolver;
  friend struct ContainerAccess;

  detail::BindingRecord& NewRecord();
  void EnsureBinding() const {
    if (state_ != ContainerState::Installing) {
      ThrowClosed();
    }
  }
  void CheckUsable() const {
    if (state_ == ContainerState::Disposed) {
      ThrowDisposed();
    }
  }
  [[noreturn]] void ThrowClosed() const;
  [[noreturn]] static void ThrowDisposed();
  std::shared_ptr<void> ResolveOne(const detail::TypeKey& type, const detail::IdView& id, bool optional,
                                   const std::type_info* requester);
  std::vector<std::shared_ptr<void>> ResolveMany(const detail::TypeKey& type, const detail::IdView& id,
                                                 const std::type_info* requester);
  bool HasAny(const detail::TypeKey& type, const detail::IdView& id);
  void KeepValidatable(std::shared_ptr<IValidatable> validatable);
  void QueueInjection(std::function<void()> inject);
  void SetExecutionOrder(const std::type_info& type, int order);
  void FinalisePending() {
    if (pending_) {
      FinalisePendingSlow();
    }
  }
  void FinalisePendingSlow();
  void FinaliseInto(std::vector<std::string>& errors);
  Container* LookupParent() const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  Container* parent_ = nullptr;
  std::shared_ptr<Container> parentOwner_;  ///< children keep their parent alive
  std::weak_ptr<Container> parentLink_;     ///< sub-containers do not
  bool forwarded_ = false;
  bool pending_ = false;  ///< statements not taken in yet
  ContainerState state_ = ContainerState::Installing;
};

class Instantiator {
 public:
  explicit Instantiator(std::weak_ptr<Container> container) : container_(std::move(container)) {}

  template <class T, class... Args>
  std::shared_ptr<T> Instantiate(Args&&... args) const {
    return Lock()->template Instantiate<T>(std::forward<Args>(args)...);
  }
  template <class T>
  void InjectInto(T& object) const {
    Lock()->InjectInto(object);
  }
  void InjectInto(InjectFn inject, void* object) const { inject(*Lock(), object); }

 private:
  /// Throws ContainerError when the container is gone.
  std::shared_ptr<Container> Lock() const;

  std::weak_ptr<Container> container_;
};

}  // namespace engine::di

#include "engine/di/detail/binder.h"

namespace engine::di {

// ---- InjectContext ----

template <class T>
std::shared_ptr<T> InjectContext::Resolve(const BindingId& id) const {
  return std::static_pointer_cast<T>(container_->ResolveOne(detail::TypeKeyOf<T>(), id.View(), false, Building()));
}

template <class T>
std::shared_ptr<T> InjectContext::TryResolve(const BindingId& id) const {
  return std::static_pointer_cast<T>(container_->ResolveOne(detail::TypeKeyOf<T>(), id.View(), true, Building()));
}

template <class T>
std::vector<std::shared_ptr<T>> InjectContext::ResolveAll(const BindingId& id) const {
  std::vector<std::shared_ptr<T>> list;
  for (auto& item : container_->ResolveMany(detail::TypeKeyOf<T>(), id.View(), Building())) {
    list.push_back(std::static_pointer_cast<T>(std::move(item)));
  }
  return list;
}

template <class T, class... Args>
std::shared_ptr<T> InjectContext::Instantiate(Args&&... args) const {
  return container_->Instantiate<T>(std::forward<Args>(args)...);
}

// ---- Container: binding ----

template <class... Cs>
ContractBinder<Cs...> Container::Bind() {
  static_assert(sizeof...(Cs) > 0, "Bind needs at least one contract");
  EnsureBinding();
  return ContractBinder<Cs...>(*this, NewRecord());
}

template <class... Cs>
ContractBinder<Cs...> Container::Rebind() {
  static_assert(sizeof...(Cs) > 0, "Rebind needs at least one contract");
  EnsureBinding();
  detail::BindingRecord& record = NewRecord();
  record.rebind = true;
  return ContractBinder<Cs...>(*this, record);
}

template <class T>
Binder<T> Container::BindInterfacesTo() {
  EnsureBinding();
  detail::BindingRecord& record = NewRecord();
  Binder<T> binder(*this, record, true);
  detail::SetInterfaceContracts<T, false>(record);
  return binder;
}

template <class T>
Binder<T> Container::BindInterfacesAndSelfTo() {
  EnsureBinding();
  detail::BindingRecord& record = NewRecord();
  Binder<T> binder(*this, record, true);
  detail::SetInterfaceContracts<T, true>(record);
  return binder;
}

template <class T, class... Except>
Binder<T> Container::BindInterfacesExceptTo() {
  EnsureBinding();
  detail::BindingRecord& record = NewRecord();
  Binder<T> binder(*this, record, true);
  detail::SetInterfaceContracts<T, false, Except...>(record);
  return binder;
}

template <class C>
DecorateBinder<C> Container::Decorate() {
  EnsureBinding();
  return DecorateBinder<C>(NewRecord());
}

template <class T>
Binder<T> Container::BindSceneObject(BindingId id, std::shared_ptr<T> object) {
  Binder<T> binder = BindInterfacesAndSelfTo<T>();
  binder.WithId(std::move(id)).FromInstance(std::move(object));
  return binder;
}

template <class T, class... Args>
ContractBinder<Factory<T, Args...>> Container::BindFactory() {
  ContractBinder<Factory<T, Args...>> binder = Bind<Factory<T, Args...>>();
  binder
      .FromMethod([](const InjectContext& context) {
        std::shared_ptr<Instantiator> instantiator = context.GetContainer().GetInstantiator();
        return std::make_shared<Factory<T, Args...>>([instantiator](Args... args) {
          return instantiator->template Instantiate<T>(std::forward<Args>(args)...);
        });
      })
      .AsCached();
  return binder;
}

template <class T, class... Args>
ContractBinder<MemoryPool<T, Args...>> Container::BindMemoryPool(MemoryPoolSettings settings) {
  return BindMemoryPool<T, Args...>(settings, [](Instantiator& instantiator) {
    return instantiator.template Instantiate<T>();
  });
}

template <class T, class... Args>
ContractBinder<MemoryPool<T, Args...>> Container::BindMemoryPool(
    MemoryPoolSettings settings, std::function<std::shared_ptr<T>(Instantiator&)> create) {
  ContractBinder<MemoryPool<T, Args...>> binder = Bind<MemoryPool<T, Args...>>();
  binder
      .FromMethod([settings, create = std::move(create)](const InjectContext& context) {
        std::shared_ptr<Instantiator> instantiator = context.GetContainer().GetInstantiator();
        return std::make_shared<MemoryPool<T, Args...>>(settings, [instantiator, create] { return create(*instantiator); });
      })
      .AsCached();
  return binder;
}

template <class T>
void Container::BindExecutionOrder(int order) {
  SetExecutionOrder(typeid(T), order);
}

template <class TInstaller, class... Args>
void Container::Install(Args&&... args) {
  static_assert(std::is_base_of_v<Installer, TInstaller>, "Install<T>: T must derive from di::Installer");
  EnsureBinding();
  std::shared_ptr<TInstaller> installer = Instantiate<TInstaller>(std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<IValidatable, TInstaller>) {
    KeepValidatable(installer);
  }
  Install(static_cast<Installer&>(*installer));
}

// ---- Container: resolving ----

template <class T>
std::shared_ptr<T> Container::Resolve(const BindingId& id) {
  return std::static_pointer_cast<T>(ResolveOne(detail::TypeKeyOf<T>(), id.View(), false, nullptr));
}

template <class T>
std::shared_ptr<T> Container::TryResolve(const BindingId& id) {
  return std::static_pointer_cast<T>(ResolveOne(detail::TypeKeyOf<T>(), id.View(), true, nullptr));
}

template <class T>
std::vector<std::shared_ptr<T>> Container::ResolveAll(const BindingId& id) {
  std::vector<std::shared_ptr<T>> list;
  for (auto& item : ResolveMany(detail::TypeKeyOf<T>(), id.View(), nullptr)) {
    list.push_back(std::static_pointer_cast<T>(std::move(item)));
  }
  return list;
}

template <class T>
bool Container::HasBinding(const BindingId& id) {
  return HasAny(detail::TypeKeyOf<T>(), id.View());
}

template <class T, class... Args>
std::shared_ptr<T> Container::Instantiate(Args&&... args) {
  CheckUsable();
  detail::FrameGuard frame(typeid(T), nullptr);
  detail::Resolver resolver(*this, &typeid(T));
  return detail::Build<T>(resolver, std::forward<Args>(args)...);
}

template <class T>
void Container::InjectInto(T& object) {
  di::InjectInto(*this, object);
}

template <class T>
void Container::QueueForInject(std::shared_ptr<T> object) {
  QueueInjection([this, object = std::move(object)] { InjectInto(*object); });
}

}  // namespace engine::di
