#pragma once
/// Internal: building objects from their `Inject` list, and the resolver that the
/// generated code calls into (defined in container.cpp, so these templates stay thin).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/di/detail/fields.h"
#include "engine/di/detail/record.h"
#include "engine/di/inject.h"

namespace engine::di::detail {

/// The resolution a LazyRef runs later, as `requester` in `owner` (null when the owner is not shared).
std::function<std::shared_ptr<void>()> LazyResolution(Container& owner, const DepKey& key,
                                                      const std::type_info* requester);

struct ResolvedDep;

/// Memory for the shared objects one container builds (AsSingle, AsCached): bump allocation in
/// blocks, spared the allocator's per-object bookkeeping when a whole scene comes and goes at once.
/// Each object counts as a reference, the container as one more, so the blocks go back only
/// when the container and every object it made are gone; an object may outlive its container.
/// Transient objects never come here: they would grow the blocks for as long as the container lives.
class ObjectArena {
 public:
  /// Requests above this size take the ordinary heap.
  static constexpr std::size_t kLargest = 1024;
  /// A new arena held by the caller; null where objects must stay on the heap (the address
  /// sanitizer, so that it still sees each object go).
  static ObjectArena* Create();
  ObjectArena(const ObjectArena&) = delete;
  ObjectArena& operator=(const ObjectArena&) = delete;

  /// From the arena when there is one and the request is small, else from the heap. Out of line,
  /// so that each built class carries only a call (the container's start runs through the code of
  /// every class it builds, which is what it waits for).
  static void* Allocate(ObjectArena* arena, std::size_t bytes, std::size_t alignment);
  static void Free(ObjectArena* arena, void* at, std::size_t bytes, std::size_t alignment) noexcept;
  /// One reference less: an object freed, or the container letting go.
  void Release() noexcept;

 private:
  ObjectArena() = default;
  ~ObjectArena() = default;
  void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);

  std::atomic<std::size_t> refs_{1};
  std::uintptr_t next_ = 0;
  std::uintptr_t end_ = 0;
  void* lastBlock_ = nullptr;  ///< the blocks are chained through their first word
};

/// The allocator of the objects the container builds: the arena when there is one, else the heap.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;
  explicit ArenaAllocator(ObjectArena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena_) {}

  T* allocate(std::size_t n) { return static_cast<T*>(ObjectArena::Allocate(arena_, sizeof(T) * n, alignof(T))); }
  void deallocate(T* at, std::size_t n) noexcept { ObjectArena::Free(arena_, at, sizeof(T) * n, alignof(T)); }
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator& b) { return a.arena_ == b.arena_; }

 private:
  template <class U>
  friend class ArenaAllocator;
  ObjectArena* arena_;
};

/// Answers the dependencies of one object being built, on behalf of `requester`.
class Resolver {
 public:
  Resolver(Container& owner, const std::type_info* requester) : owner_(&owner), requester_(requester) {}

  std::shared_ptr<void> One(const DepKey& key);
  std::vector<std::shared_ptr<void>> Many(const DepKey& key);
  /// A Lazy dependency: the same lookup, run when the object first asks for it.
  std::function<std::shared_ptr<void>()> Later(const DepKey& key) { return LazyResolution(*owner_, key, requester_); }
  /// A lookup in another container (a sub-container) or for another requester.
  std::shared_ptr<void> OneIn(Container& where, const DepKey& key, const std::type_info* requester);
  /// The decorated object: a decorator's own dependency on its contract gets it.
  void Override(const TypeKey& type, std::shared_ptr<void> value) {
    overrideType_ = &type;
    overrideValue_ = std::move(value);
  }
  Container& Owner() const { return *owner_; }
  /// Where the object being built goes (null: the heap).
  void UseArena(ObjectArena* arena) { arena_ = arena; }
  ObjectArena* Arena() const { return arena_; }

 private:
  friend void ResolveDeps(Resolver& resolver, std::span<const DepKey* const> keys, ResolvedDep* out);

  Container* owner_;
  const std::type_info* requester_;
  const TypeKey* overrideType_ = nullptr;
  ObjectArena* arena_ = nullptr;
  std::shared_ptr<void> overrideValue_;
};

/// Keeps the chain of objects being built for error texts; pops itself.
class FrameGuard {
 public:
  FrameGuard(const std::type_info& type, BindingRecord* record);
  ~FrameGuard();
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

 private:
  BindingRecord* record_;
};

template <class D>
struct DepTraits {
  using Type = D;
  using Param = std::shared_ptr<D>;
  static constexpr DepKind kind = DepKind::Required;
  static constexpr IdView Id() { return {}; }
};

template <FixedString Name, class T>
struct DepTraits<di::Id<Name, T>> {
  using Type = T;
  using Param = std::shared_ptr<T>;
  static constexpr DepKind kind = DepKind::Required;
  static constexpr IdView Id() { return IdView::Text(Name.View()); }
};

template <auto Value, class T>
struct DepTraits<EnumId<Value, T>> {
  using Type = T;
  using Param = std::shared_ptr<T>;
  static constexpr DepKind kind = DepKind::Required;
  static constexpr IdView Id() { return IdView::Enum(Value); }
};

template <class X>
struct DepTraits<di::Optional<X>> : DepTraits<X> {
  static constexpr DepKind kind = DepKind::Optional;
};

template <class X>
struct DepTraits<All<X>> : DepTraits<X> {
  using Param = std::vector<std::shared_ptr<typename DepTraits<X>::Type>>;
  static constexpr DepKind kind = DepKind::All;
};

template <class X>
struct DepTraits<di::Lazy<X>> : DepTraits<X> {
  using Param = LazyRef<typename DepTraits<X>::Type>;
  static constexpr DepKind kind = DepKind::Lazy;
};

template <class D>
inline constexpr DepKey kDepKey{&TypeKeyOf<typename DepTraits<D>::Type>(), DepTraits<D>::Id(), DepTraits<D>::kind};

template <class D>
constexpr const DepKey& DepKeyOf() {
  return kDepKey<D>;
}

/// A dependency as the container found it, before it takes its parameter's type.
/// Resolving goes through one non-template loop (ResolveDeps), so a class costs the
/// compiler only the casts and its constructor call, not a resolution per parameter.
struct ResolvedDep {
  /// The rarer kinds: a list (All) or a deferred lookup (Lazy).
  struct Extra {
    std::vector<std::shared_ptr<void>> many;
    std::function<std::shared_ptr<void>()> later;
  };
  ResolvedDep() = default;
  ResolvedDep(const ResolvedDep&) = delete;
  ResolvedDep& operator=(const ResolvedDep&) = delete;
  ~ResolvedDep();

  std::shared_ptr<void> one;  ///< Required, Optional
  std::unique_ptr<Extra> extra;
};

/// Resolves `keys` in order into `out` (one element per key).
void ResolveDeps(Resolver& resolver, std::span<const DepKey* const> keys, ResolvedDep* out);

template <class D>
typename DepTraits<D>::Param TakeDep(ResolvedDep& dep) {
  using Traits = DepTraits<D>;
  if constexpr (Traits::kind == DepKind::Lazy) {
    return typename Traits::Param(std::move(dep.extra->later));
  } else if constexpr (Traits::kind == DepKind::All) {
    typename Traits::Param list;
    list.reserve(dep.extra->many.size());
    for (auto& item : dep.extra->many) {
      list.push_back(std::static_pointer_cast<typename Traits::Type>(std::move(item)));
    }
    return list;
  } else {
    return std::static_pointer_cast<typename Traits::Type>(std::move(dep.one));
  }
}

/// T takes its dependencies as one `Dependencies` struct (and has no Inject list).
template <class T>
concept TakesStruct = requires { typename T::Dependencies; } && !requires { typename T::Inject; };

template <class T>
struct InjectList {
  using type = Deps<>;
};
template <class T>
  requires requires { typename T::Inject; }
struct InjectList<T> {
  using type = typename T::Inject;
};
template <class T>
  requires TakesStruct<T>
struct InjectList<T> {
  using type = FieldList<typename T::Dependencies>;
};

template <class List>
inline constexpr std::size_t DepCount = 0;
template <class... Ds>
inline constexpr std::size_t DepCount<Deps<Ds...>> = sizeof...(Ds);

template <class... Ds>
std::span<const DepKey* const> KeysOf(Deps<Ds...>) {
  static constexpr const DepKey* keys[] = {&DepKeyOf<Ds>()..., nullptr};
  return {keys, sizeof...(Ds)};
}

template <class T, class... Ps>
concept HasConstruct = requires(T& object, Ps&&... params) { object.Construct(std::forward<Ps>(params)...); };

enum class BuildMode { None, Constructor, Method };

template <class T, class Args, class DepList>
struct BuildModeOf;

template <class T, class... Args, class... Ds>
struct BuildModeOf<T, TypeList<Args...>, Deps<Ds...>> {
  static constexpr BuildMode Compute() {
    if constexpr (std::is_abstract_v<T>) {
      return BuildMode::None;
    } else if constexpr (TakesStruct<T>) {
      if constexpr (std::is_constructible_v<T, Args..., typename T::Dependencies>) {
        return BuildMode::Constructor;
      } else if constexpr (std::is_constructible_v<T, Args...> && HasConstruct<T, typename T::Dependencies>) {
        return BuildMode::Method;
      } else {
        return BuildMode::None;
      }
    } else if constexpr ((sizeof...(Ds) == 0 || !std::is_aggregate_v<T>) &&
                         std::is_constructible_v<T, Args..., typename DepTraits<Ds>::Param...>) {
      // An aggregate would take its dependencies field by field, skipping Construct.
      return BuildMode::Constructor;
    } else if constexpr (sizeof...(Ds) > 0 && std::is_constructible_v<T, Args...> &&
                         HasConstruct<T, typename DepTraits<Ds>::Param...>) {
      return BuildMode::Method;
    } else {
      return BuildMode::None;
    }
  }
  static constexpr BuildMode value = Compute();
};

/// True when the container can build T with no explicit argument.
template <class T>
inline constexpr bool Buildable = BuildModeOf<T, TypeList<>, typename InjectList<T>::type>::value != BuildMode::None;

template <class T, class... Ds, std::size_t... I, class... Args>
std::shared_ptr<T> BuildWith(Resolver& resolver, Deps<Ds...> deps, std::index_sequence<I...>, Args&&... args) {
  constexpr BuildMode mode = BuildModeOf<T, TypeList<Args&&...>, Deps<Ds...>>::value;
  static_assert(mode != BuildMode::None,
                "the container cannot build this type: give it a constructor (explicit arguments..., "
                "std::shared_ptr<Dependency>...) matching its Inject list, or (explicit arguments..., "
                "Dependencies), or a Construct(...) method taking the same");
  if constexpr (sizeof...(Ds) == 0 && !TakesStruct<T>) {
    (void)resolver;
    (void)deps;
    return std::allocate_shared<T>(ArenaAllocator<T>(resolver.Arena()), std::forward<Args>(args)...);
  } else {
    // Resolved before the object is made, in list order.
    ResolvedDep resolved[sizeof...(Ds) > 0 ? sizeof...(Ds) : 1];
    ResolveDeps(resolver, KeysOf(deps), resolved);
    if constexpr (TakesStruct<T>) {
      typename T::Dependencies given{TakeDep<Ds>(resolved[I])...};
      if constexpr (mode == BuildMode::Constructor) {
        return std::allocate_shared<T>(ArenaAllocator<T>(resolver.Arena()), std::forward<Args>(args)...,
                                       std::move(given));
      } else {
        auto object = std::allocate_shared<T>(ArenaAllocator<T>(resolver.Arena()), std::forward<Args>(args)...);
        object->Construct(std::move(given));
        return object;
      }
    } else if constexpr (mode == BuildMode::Constructor) {
      return std::allocate_shared<T>(ArenaAllocator<T>(resolver.Arena()), std::forward<Args>(args)...,
                                     TakeDep<Ds>(resolved[I])...);
    } else {
      auto object = std::allocate_shared<T>(ArenaAllocator<T>(resolver.Arena()), std::forward<Args>(args)...);
      object->Construct(TakeDep<Ds>(resolved[I])...);
      return object;
    }
  }
}

template <class T, class... Args>
std::shared_ptr<T> Build(Resolver& resolver, Args&&... args) {
  using List = typename InjectList<T>::type;
  return BuildWith<T>(resolver, List{}, std::make_index_sequence<DepCount<List>>{}, std::forward<Args>(args)...);
}

template <class T, class... Ds, std::size_t... I>
void InjectExistingWith(Resolver& resolver, T& object, Deps<Ds...> deps, std::index_sequence<I...>) {
  if constexpr (TakesStruct<T>) {
    static_assert(HasConstruct<T, typename T::Dependencies>,
                  "injecting into an existing object needs a Construct(Dependencies) method");
    ResolvedDep resolved[sizeof...(Ds) > 0 ? sizeof...(Ds) : 1];
    ResolveDeps(resolver, KeysOf(deps), resolved);
    object.Construct(typename T::Dependencies{TakeDep<Ds>(resolved[I])...});
  } else if constexpr (sizeof...(Ds) > 0) {
    static_assert(HasConstruct<T, typename DepTraits<Ds>::Param...>,
                  "injecting into an existing object needs a Construct(std::shared_ptr<Dependency>...) method "
                  "matching its Inject list");
    ResolvedDep resolved[sizeof...(Ds)];
    ResolveDeps(resolver, KeysOf(deps), resolved);
    object.Construct(TakeDep<Ds>(resolved[I])...);
  } else {
    (void)resolver;
    (void)object;
    (void)deps;
  }
}

template <class T>
void InjectExisting(Resolver& resolver, T& object) {
  using List = typename InjectList<T>::type;
  InjectExistingWith(resolver, object, List{}, std::make_index_sequence<DepCount<List>>{});
}

}  // namespace engine::di::detail
