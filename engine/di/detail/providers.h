/*
 * Makes a binding's object in one of several ways, each behind the same Provider contract. Create
 * does the work and returns a type-erased pointer, while Dependencies tells the validation pass
 * which lookups to expect without building anything. Providers that look up one key build it in a
 * private Key(), used by both, so the check and the real lookup cannot drift apart. Callables and
 * getters have their results turned into the bound type by ToShared.
 */
#pragma once
/// Internal: the sources of a binding statement (FromNew, WithArguments, FromInstance,
/// FromMethod, FromResolve, FromResolveGetter, FromSubContainerResolve).
/// Included by binder.h, where Container and InjectContext are complete.

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/di/binding_id.h"
#include "engine/di/detail/construct.h"
#include "engine/di/detail/record.h"

namespace engine::di::detail {

// Matches std::shared_ptr itself, not classes derived from it.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

/// A method's or getter's result as a shared object of the binding's type.
template <class P, class R>
std::shared_ptr<P> ToShared(R&& result) {
  using D = std::remove_cvref_t<R>;
  // A shared pointer keeps its ownership and may be null; any other result becomes a new P.
  if constexpr (IsSharedPtr<D>::value) {
    static_assert(std::is_convertible_v<typename D::element_type*, P*>,
                  "the method returns a shared object that is not of the bound type");
    // The conversion to P happens before the type is erased to void. Upcast later casts that raw
    // pointer straight back to P*, so it must already point at the P part of a derived object.
    return std::shared_ptr<P>(std::forward<R>(result));
  } else {
    static_assert(std::is_constructible_v<P, R&&>, "the method's result cannot make the bound type");
    // Forwarding lets a result returned by value be moved into the new object.
    return std::make_shared<P>(std::forward<R>(result));
  }
}

/// FromInstance: the record holds the object; this is reached only when it is gone.
const Provider* InstanceProvider();

template <class P>
class NewProvider final : public Provider {
 public:
  // The provider has no state, so one static instance serves all bindings of P, and a record can
  // point at it without owning it.
  static const Provider* Get() {
    static const NewProvider provider;
    return &provider;
  }
  std::shared_ptr<void> Create(Resolver& resolver, const InjectContext&) const override {
    return Build<P>(resolver);
  }
  void Dependencies(Container& owner, const BindingRecord&, DependencySink& sink) const override {
    // Passes false because these lookups are made for P itself, not for whoever asked for P.
    for (const DepKey* key : KeysOf(typename InjectList<P>::type{})) {
      sink.Need(owner, *key, false);
    }
  }
  bool BuiltByContainer() const override { return true; }
};

// Keeps the explicit arguments in a tuple for as long as the provider lives.
template <class P, class... Args>
class ArgsProvider final : public Provider {
 public:
  template <class... Given>
  explicit ArgsProvider(Given&&... args) : args_(std::forward<Given>(args)...) {}
  std::shared_ptr<void> Create(Resolver& resolver, const InjectContext&) const override {
    // Unpacks the tuple as const references, so the stored arguments are still there for the next
    // object of a transient binding.
    return std::apply([&](const Args&... args) { return Build<P>(resolver, args...); }, args_);
  }
  void Dependencies(Container& owner, const BindingRecord&, DependencySink& sink) const override {
    // Only injected dependencies are reported; the explicit arguments need no lookup.
    for (const DepKey* key : KeysOf(typename InjectList<P>::type{})) {
      sink.Need(owner, *key, false);
    }
  }
  bool BuiltByContainer() const override { return true; }

 private:
  std::tuple<Args...> args_;
};

// Does not override Dependencies, so validation hears nothing of what the callable may resolve.
template <class P, class F>
class MethodProvider final : public Provider {
 public:
  explicit MethodProvider(F method) : method_(std::move(method)) {}
  std::shared_ptr<void> Create(Resolver&, const InjectContext& context) const override {
    // A callable that accepts both forms is given the context.
    if constexpr (std::is_invocable_v<F&, const InjectContext&>) {
      return ToShared<P>(method_(context));
    } else {
      static_assert(std::is_invocable_v<F&>, "FromMethod takes a callable of (const InjectContext&) or ()");
      return ToShared<P>(method_());
    }
  }

 private:
  // Mutable because Create is const while a callable may change its own state, which then lasts
  // between calls.
  mutable F method_;
};

template <class P>
class ResolveProvider final : public Provider {
 public:
  explicit ResolveProvider(BindingId id) : id_(std::move(id)) {}
  std::shared_ptr<void> Create(Resolver& resolver, const InjectContext& context) const override {
    // Passes on the requester's type, which is why Dependencies reports this lookup with true.
    return resolver.OneIn(resolver.Owner(), Key(), context.ObjectType());
  }
  void Dependencies(Container& owner, const BindingRecord&, DependencySink& sink) const override {
    sink.Need(owner, Key(), true);
  }

 private:
  DepKey Key() const { return {&TypeKeyOf<P>(), id_.View(), DepKind::Required}; }
  BindingId id_;
};

template <class P, class TObject, class F>
class GetterProvider final : public Provider {
 public:
  GetterProvider(BindingId id, F getter) : id_(std::move(id)), getter_(std::move(getter)) {}
  std::shared_ptr<void> Create(Resolver& resolver, const InjectContext&) const override {
    // The cast is unchecked: TObject must stay the type that Key() names.
    auto object = std::static_pointer_cast<TObject>(resolver.One(Key()));
    // The pointer form wins when both fit; otherwise the getter receives the object by reference.
    if constexpr (std::is_invocable_v<F&, const std::shared_ptr<TObject>&>) {
      return ToShared<P>(getter_(object));
    } else {
      static_assert(std::is_invocable_v<F&, TObject&>,
                    "FromResolveGetter takes a callable of (const std::shared_ptr<T>&) or (T&)");
      return ToShared<P>(getter_(*object));
    }
  }
  void Dependencies(Container& owner, const BindingRecord&, DependencySink& sink) const override {
    sink.Need(owner, Key(), false);
  }

 private:
  DepKey Key() const { return {&TypeKeyOf<TObject>(), id_.View(), DepKind::Required}; }
  BindingId id_;
  mutable F getter_;
};

template <class P>
class SubContainerProvider final : public Provider {
 public:
  /// A null target means the sub-container that the record builds (ByInstaller, ByMethod).
  SubContainerProvider(std::shared_ptr<Container> target, BindingId id)
      : target_(std::move(target)), id_(std::move(id)) {}
  std::shared_ptr<void> Create(Resolver& resolver, const InjectContext& context) const override {
    return resolver.OneIn(Where(*context.Record()), Key(), context.ObjectType());
  }
  void Dependencies(Container&, const BindingRecord& record, DependencySink& sink) const override {
    // With neither a target nor a sub-container, Where would dereference null, so nothing is
    // reported.
    if (target_ || record.sub) {
      sink.Need(Where(record), Key(), true);
    }
  }

 private:
  // A given target takes precedence over the record's own sub-container.
  Container& Where(const BindingRecord& record) const { return target_ ? *target_ : *record.sub; }
  DepKey Key() const { return {&TypeKeyOf<P>(), id_.View(), DepKind::Required}; }
  std::shared_ptr<Container> target_;
  BindingId id_;
};

}  // namespace engine::di::detail
