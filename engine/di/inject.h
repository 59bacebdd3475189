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
/// `Interfaces` lists the contracts that BindInterfacesTo / BindInterfacesAndSelfTo
/// bind; IInitializable, IDisposable and IValidatable are added on their own when
/// the class derives from them. A class without the list has no other interface.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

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

template <FixedString Name, class T>
struct Id {};

template <auto Value, class T>
struct EnumId {
  static_assert(std::is_enum_v<decltype(Value)>, "EnumId takes an enumeration value; use Id<\"text\", T> for text ids");
};

template <class T>
struct Optional {};

template <class T>
struct All {};

template <class T>
struct Lazy {};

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

template <class... Is>
struct Interfaces {};

}  // namespace engine::di
