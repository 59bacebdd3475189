#pragma once
/// The binding statement. Part of container.h, which includes it once Container is complete:
///
///     c.Bind<IFoo>().To<Foo>().AsSingle().NonLazy();
///     c.Bind<std::string>().WithId("IOVector").FromInstance(vector).WhenInjectedInto<CommonInstaller>();
///     c.BindInterfacesAndSelfTo<MenuController>().AsSingle().NonLazy();
///     c.Bind<GetFiltersFunc>().FromInstance(defaultFilters).IfNotBound();
///
/// Sources (one per statement; none means "build the concrete type"): FromNew,
/// WithArguments, FromInstance, FromMethod, FromResolve, FromResolveGetter,
/// FromSubContainerResolve. Scopes: AsTransient (the default), AsSingle (one object
/// for the statement; a class built by the container may be AsSingle only once per
/// container), AsCached (one object for the statement, no such limit). NonLazy makes
/// it at Start. A statement's faults are reported when the container takes it in.

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/di/detail/construct.h"
#include "engine/di/detail/providers.h"
#include "engine/di/detail/record.h"
#include "engine/di/lifecycle.h"
#include "engine/di/type_name.h"

namespace engine::di {

namespace detail {

/// Adds the contract unless the statement has it already (container.cpp).
void AddContract(BindingRecord& record, const TypeKey& key, UpcastFn upcast);

template <class P, class I>
void AddContract(BindingRecord& record) {
  AddContract(record, TypeKeyOf<I>(), UpcastOf<I, P>());
}

template <class P, class... Cs>
void SetContracts(BindingRecord& record) {
  if constexpr (sizeof...(Cs) == 1) {
    record.contracts.assign_one(ContractSlot{&TypeKeyOf<Cs...>(), UpcastOf<Cs..., P>()});
  } else {
    record.contracts.clear();
    (AddContract<P, Cs>(record), ...);
  }
}

/// Names the contracts before the concrete type is known, for the error texts.
template <class... Cs>
void NameContracts(BindingRecord& record) {
  record.contracts.clear();
  (record.contracts.push_back(ContractSlot{&TypeKeyOf<Cs>(), nullptr}), ...);
}

template <class T>
struct InterfacesOf {
  using type = Interfaces<>;
};
template <class T>
  requires requires { typename T::Interfaces; }
struct InterfacesOf<T> {
  using type = typename T::Interfaces;
};

template <class P, class I, class... Except>
void AddUnlessExcepted(BindingRecord& record) {
  static_assert(std::is_base_of_v<I, P>, "a type in the class's Interfaces list is not one of its bases");
  if constexpr (!(std::is_same_v<I, Except> || ...)) {
    AddContract<P, I>(record);
  }
}

template <class P, class... Except, class... Is>
void AddListed(BindingRecord& record, Interfaces<Is...>) {
  (AddUnlessExcepted<P, Is, Except...>(record), ...);
}

template <class P, bool Self, class... Except>
void SetInterfaceContracts(BindingRecord& record) {
  record.contracts.clear();
  if constexpr (Self) {
    AddContract<P, P>(record);
  }
  AddListed<P, Except...>(record, typename InterfacesOf<P>::type{});
  if constexpr (std::is_base_of_v<IInitializable, P>) {
    AddUnlessExcepted<P, IInitializable, Except...>(record);
  }
  if constexpr (std::is_base_of_v<IDisposable, P>) {
    AddUnlessExcepted<P, IDisposable, Except...>(record);
  }
  if constexpr (std::is_base_of_v<IValidatable, P>) {
    AddUnlessExcepted<P, IValidatable, Except...>(record);
  }
}

}  // namespace detail

/// A binding statement whose concrete type P is known.
template <class P>
class Binder {
 public:
  Binder(Container& container, detail::BindingRecord& record, bool owns)
      : container_(&container), record_(&record), owns_(owns) {
    record.concrete = &typeid(P);
    record.concreteKey = &detail::TypeKeyOf<P>();
    if constexpr (detail::Buildable<P>) {
      record.defaultProvider = detail::NewProvider<P>::Get();
    } else {
      record.defaultProvider = nullptr;
    }
  }
  Binder(Binder&& other) noexcept
      : container_(other.container_), record_(other.record_), owns_(std::exchange(other.owns_, false)) {}
  Binder(const Binder&) = delete;
  Binder& operator=(const Binder&) = delete;
  Binder& operator=(Binder&&) = delete;
  ~Binder() {
    if (owns_) {
      record_->committed = true;
    }
  }

  Binder& WithId(BindingId id) {
    record_->id = std::move(id);
    return *this;
  }

  // ---- Sources ----
  Binder& FromNew() {
    static_assert(detail::Buildable<P>, "FromNew: the container cannot build this type from its Inject list");
    record_->SetSource(detail::NewProvider<P>::Get());
    return *this;
  }
  /// Explicit constructor arguments, before the injected ones: P(args..., dependencies...).
  template <class... Args>
  Binder& WithArguments(Args&&... args) {
    static_assert(detail::BuildModeOf<P, detail::TypeList<const std::decay_t<Args>&...>,
                                      typename detail::InjectList<P>::type>::value != detail::BuildMode::None,
                  "WithArguments: no constructor takes these arguments followed by the Inject list");
    record_->SetSource(std::make_unique<detail::ArgsProvider<P, std::decay_t<Args>...>>(std::forward<Args>(args)...));
    return *this;
  }
  Binder& FromInstance(std::shared_ptr<P> instance) {
    if (!instance) {
      record_->Extras().error = "FromInstance of " + TypeNameOf<P>() + " was given no object";
    }
    record_->instance = std::move(instance);
    record_->fromInstance = true;
    record_->SetSource(detail::InstanceProvider());
    return *this;
  }
  /// A value (a text, a strong function) copied into one shared object.
  template <class V>
    requires(!detail::IsSharedPtr<std::remove_cvref_t<V>>::value && std::is_constructible_v<P, V &&>)
  Binder& FromInstance(V&& value) {
    return FromInstance(std::make_shared<P>(std::forward<V>(value)));
  }
  /// `method` takes (const InjectContext&) or nothing and returns a std::shared_ptr or a value.
  template <class F>
  Binder& FromMethod(F method) {
    record_->SetSource(std::make_unique<detail::MethodProvider<P, F>>(std::move(method)));
    return *this;
  }
  /// The object bound for P (under `id`) elsewhere in this container or its ancestors.
  Binder& FromResolve(BindingId id = {}) {
    record_->SetSource(std::make_unique<detail::ResolveProvider<P>>(std::move(id)));
    return *this;
  }
  /// `getter` takes the resolved TObject (as T& or const std::shared_ptr<T>&) and returns the object.
  template <class TObject, class F>
  Binder& FromResolveGetter(F getter) {
    return FromResolveGetter<TObject>(BindingId{}, std::move(getter));
  }
  template <class TObject, class F>
  Binder& FromResolveGetter(BindingId objectId, F getter) {
    record_->SetSource(
        std::make_unique<detail::GetterProvider<P, TObject, F>>(std::move(objectId), std::move(getter)));
    return *this;
  }
  /// P as the sub-container resolves it (under `subId` there).
  Binder& FromSubContainerResolve(std::shared_ptr<Container> sub, BindingId subId = {}) {
    record_->SetSource(std::make_unique<detail::SubContainerProvider<P>>(std::move(sub), std::move(subId)));
    return *this;
  }
  /// Then ByInstaller<TInstaller>(args...) or ByMethod(fn): a new sub-container built when the
  /// statement is taken in, whose lifecycle runs with this container's.
  SubContainerSource<P> FromSubContainerResolve() { return SubContainerSource<P>(*this); }

  // ---- Scope and time of creation ----
  Binder& AsSingle() {
    record_->scope = detail::Scope::Single;
    return *this;
  }
  Binder& AsCached() {
    record_->scope = detail::Scope::Cached;
    return *this;
  }
  Binder& AsTransient() {
    record_->scope = detail::Scope::Transient;
    return *this;
  }
  Binder& NonLazy() {
    record_->nonLazy = true;
    return *this;
  }
  Binder& Lazy() {
    record_->nonLazy = false;
    return *this;
  }

  // ---- Conditions ----
  /// Matches only the dependencies of these classes (and installers).
  template <class... Ts>
  Binder& WhenInjectedInto() {
    (record_->Extras().injectedInto.push_back(&typeid(Ts)), ...);
    record_->conditional = true;
    return *this;
  }
  Binder& When(std::function<bool(const InjectContext&)> predicate) {
    record_->Extras().when = std::move(predicate);
    record_->conditional = true;
    return *this;
  }
  /// Skips the whole statement when one of its contracts (lifecycle contracts aside) is
  /// already bound in this container.
  Binder& IfNotBound() {
    record_->ifNotBound = true;
    return *this;
  }

 protected:
  template <class>
  friend class SubContainerSource;

  Container* container_;
  detail::BindingRecord* record_;
  bool owns_;
};

template <class P>
class SubContainerSource {
 public:
  explicit SubContainerSource(Binder<P>& binder) : binder_(&binder) {}

  template <class TInstaller, class... Args>
  Binder<P>& ByInstaller(Args&&... args) {
    binder_->record_->Extras().buildSub = [arguments = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)](
                                     Container& sub) {
      std::apply([&](const auto&... values) { sub.Install<TInstaller>(values...); }, arguments);
    };
    return Target();
  }
  /// `method` takes the new sub-container (Container&) and binds into it.
  template <class F>
  Binder<P>& ByMethod(F method) {
    binder_->record_->Extras().buildSub = std::function<void(Container&)>(std::move(method));
    return Target();
  }

 private:
  Binder<P>& Target() {
    binder_->record_->SetSource(std::make_unique<detail::SubContainerProvider<P>>(nullptr, BindingId{}));
    return *binder_;
  }
  Binder<P>* binder_;
};

/// A statement of several contracts: name the concrete type with To<T>().
template <class... Cs>
class ContractBinder {
 public:
  ContractBinder(Container& container, detail::BindingRecord& record) : container_(&container), record_(&record) {
    detail::NameContracts<Cs...>(record);
  }
  ContractBinder(ContractBinder&& other) noexcept
      : container_(other.container_), record_(other.record_), owns_(std::exchange(other.owns_, false)) {}
  ContractBinder(const ContractBinder&) = delete;
  ContractBinder& operator=(const ContractBinder&) = delete;
  ContractBinder& operator=(ContractBinder&&) = delete;
  ~ContractBinder() {
    if (owns_) {
      record_->committed = true;
    }
  }

  ContractBinder& WithId(BindingId id) {
    record_->id = std::move(id);
    return *this;
  }
  template <class T>
  Binder<T> To() {
    static_assert((std::is_convertible_v<T*, Cs*> && ...), "To<T>: T must derive from every contract");
    detail::SetContracts<T, Cs...>(*record_);
    return Binder<T>(*container_, *record_, false);
  }

 private:
  Container* container_;
  detail::BindingRecord* record_;
  bool owns_ = true;
};

/// A statement of one contract C: C itself is the concrete type until To<T>() names another.
template <class C>
class ContractBinder<C> : public Binder<C> {
 public:
  ContractBinder(Container& container, detail::BindingRecord& record) : Binder<C>(container, record, true) {
    detail::SetContracts<C, C>(record);
  }
  ContractBinder(ContractBinder&& other) noexcept = default;

  ContractBinder& WithId(BindingId id) {
    Binder<C>::WithId(std::move(id));
    return *this;
  }
  template <class T>
  Binder<T> To() {
    static_assert(std::is_convertible_v<T*, C*>, "To<T>: T must derive from the contract");
    detail::SetContracts<T, C>(*this->record_);
    return Binder<T>(*this->container_, *this->record_, false);
  }
};

template <class C>
class DecorateBinder {
 public:
  explicit DecorateBinder(detail::BindingRecord& record) : record_(&record) {
    record.kind = detail::RecordKind::Decorate;
    record.decorated = &detail::TypeKeyOf<C>();
  }
  DecorateBinder(DecorateBinder&& other) noexcept : record_(other.record_), owns_(std::exchange(other.owns_, false)) {}
  DecorateBinder(const DecorateBinder&) = delete;
  DecorateBinder& operator=(const DecorateBinder&) = delete;
  DecorateBinder& operator=(DecorateBinder&&) = delete;
  ~DecorateBinder() {
    if (owns_) {
      record_->committed = true;
    }
  }

  /// Decorates the bindings of C under this id.
  DecorateBinder& WithId(BindingId id) {
    record_->id = std::move(id);
    return *this;
  }
  /// D implements C and takes the decorated C among its dependencies.
  template <class D>
  void With() {
    static_assert(std::is_convertible_v<D*, C*>, "Decorate<C>().With<D>(): D must implement C");
    static_assert(detail::Buildable<D>, "Decorate<C>().With<D>(): the container cannot build D from its Inject list");
    detail::SetContracts<D, C>(*record_);
    record_->concrete = &typeid(D);
    record_->concreteKey = &detail::TypeKeyOf<D>();
    record_->SetSource(detail::NewProvider<D>::Get());
  }

 private:
  detail::BindingRecord* record_;
  bool owns_ = true;
};

}  // namespace engine::di
