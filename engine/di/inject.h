#pragma once
/// How a class tells the container what to inject into it. Light on purpose:
/// every service header includes it, none of them sees the container.
///
/// A class lists its dependencies once:
///
///     class SplashMenuController : public di::IInitializable {
///      public:
///       using Inject = di::Deps<IMenuStream, di::Id<"SplashMenu/PlayButton", IButton>,
///                               di::Optional<IHaptics>, di::All<IRewardSource>>;
///       using Interfaces = di::Interfaces<ISplashMenu>;
///       SplashMenuController(std::shared_ptr<IMenuStream>, std::shared_ptr<IButton>,
///                            std::shared_ptr<IHaptics>, std::vector<std::shared_ptr<IRewardSource>>);
///     };
///
/// The container calls the constructor whose parameters match the list (after any
/// explicit arguments of the binding), or, failing that, builds the object from the
/// explicit arguments alone and calls `Construct(...)` with the dependencies; an
/// object made elsewhere (a scene component) is injected through `Construct` only.
///
/// Each entry of `Deps` becomes one parameter:
///   T                  std::shared_ptr<T>, required
///   Id<"text", T>      std::shared_ptr<T> bound under that text id
///   EnumId<E::V, T>    std::shared_ptr<T> bound under that enumeration value
///   Optional<X>        as X, but null when nothing is bound
///   All<X>             std::vector of every binding of X, in binding order (may be empty)
///   Lazy<X>            LazyRef<T>: the binding of X, resolved on the first Get(); it
///                      breaks a construction cycle (validation checks the binding but
///                      follows no cycle through it), so Get() belongs in Initialize or
///                      later, never in the constructor
///
/// Or it writes them once as one `Dependencies` struct, which the container fills
/// field by field (in field order) and passes to the constructor (after any explicit
/// arguments) or to `Construct(Dependencies)`; a test builds the struct with
/// designated initialisers. Each field's type says what to resolve:
///
///     class SplashMenuController : public di::IInitializable {
///      public:
///       struct Dependencies {
///         std::shared_ptr<IMenuStream> menu;
///         di::Id<"SplashMenu/PlayButton", IButton> playButton;
///         di::Optional<IHaptics> haptics;
///         di::All<IRewardSource> rewardSources;
///       };
///       explicit SplashMenuController(Dependencies deps);
///     };
///
///   std::shared_ptr<T>  required
///   Id<"text", T>, EnumId<E::V, T>, Optional<X>
///                       a std::shared_ptr<T> (derived from one), bound as in a Deps list
///   All<X>              a std::vector of std::shared_ptr<T>
///   Lazy<X>             a LazyRef<T>
/// Validation reads the fields as it reads a Deps list. With an Inject list the struct
/// is left alone; a field of another type does not compile. A designated initialiser
/// may give Id/Optional fields any std::shared_ptr of a derived class, an All field a
/// braced list of them, a Lazy field the object itself; it names every field (nullptr
/// where a test has none), as -Wextra warns of one left out.
///
/// `Interfaces` lists the contracts that BindInterfacesTo / BindInterfacesAndSelfTo
/// bind; IInitializable, IDisposable and IValidatable are added on their own when
/// the class derives from them. A class without the list has no other interface.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::di {

/// A string literal usable as a template argument (`Id<"Menu/Button", IButton>`).
template <std::size_t N>
struct FixedString {
  char value[N]{};
  constexpr FixedString(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      value[i] = text[i];
    }
  }
  constexpr std::string_view View() const { return {value, N - 1}; }
};

template <class... Ts>
struct Deps {};

/// A pointer field of a Dependencies struct: a std::shared_ptr<T> that also takes a pointer
/// to a derived class, so a test's designated initialiser can hand it a fake.
template <class T>
struct Pointer : std::shared_ptr<T> {
  Pointer() = default;
  Pointer(std::nullptr_t) noexcept {}
  template <class Y>
    requires std::is_convertible_v<Y*, T*>
  Pointer(std::shared_ptr<Y> object) noexcept : std::shared_ptr<T>(std::move(object)) {}
};

template <FixedString Name, class T>
struct Id : Pointer<T> {
  using Pointer<T>::Pointer;
};

template <auto Value, class T>
struct EnumId : Pointer<T> {
  static_assert(std::is_enum_v<decltype(Value)>, "EnumId takes an enumeration value; use Id<\"text\", T> for text ids");
  using Pointer<T>::Pointer;
};

namespace detail {
/// The class an entry names, without its id.
template <class X>
struct Named {
  using type = X;
};
template <FixedString Name, class T>
struct Named<Id<Name, T>> {
  using type = T;
};
template <auto Value, class T>
struct Named<EnumId<Value, T>> {
  using type = T;
};
}  // namespace detail

template <class X>
struct Optional : Pointer<typename detail::Named<X>::type> {
  using Pointer<typename detail::Named<X>::type>::Pointer;
};

template <class X>
struct All : std::vector<std::shared_ptr<typename detail::Named<X>::type>> {
  using List = std::vector<std::shared_ptr<typename detail::Named<X>::type>>;
  using List::List;
  All() = default;
  All(List list) noexcept : List(std::move(list)) {}
};

/// The object a Lazy<X> dependency names, resolved on the first Get(). It is
/// held weakly: a lazy edge is for the container's singles, which the
/// container keeps alive, so two objects that read each other through one form
/// no ownership cycle and both go with their container. Get() throws the
/// container's error when the binding is missing or the container is gone.
template <class T>
class LazyRef {
 public:
  LazyRef() = default;
  explicit LazyRef(std::function<std::shared_ptr<void>()> resolve) : resolve_(std::move(resolve)) {}
  std::shared_ptr<T> Get() const {
    if (auto held = value_.lock()) return held;
    if (!resolve_) return nullptr;
    auto fresh = std::static_pointer_cast<T>(resolve_());
    value_ = fresh;
    return fresh;
  }
  explicit operator bool() const { return static_cast<bool>(resolve_); }

 private:
  std::function<std::shared_ptr<void>()> resolve_;
  mutable std::weak_ptr<T> value_;
};

template <class X>
struct Lazy : LazyRef<typename detail::Named<X>::type> {
  using Ref = LazyRef<typename detail::Named<X>::type>;
  Lazy() = default;
  Lazy(Ref ref) : Ref(std::move(ref)) {}
  /// An object at hand, held strongly (a test's).
  template <class Y>
    requires std::is_convertible_v<Y*, typename detail::Named<X>::type*>
  Lazy(std::shared_ptr<Y> object)
      : Ref([held = std::shared_ptr<typename detail::Named<X>::type>(std::move(object))]() -> std::shared_ptr<void> {
          return held;
        }) {}
};

template <class... Is>
struct Interfaces {};

}  // namespace engine::di
