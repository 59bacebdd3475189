#pragma once
/// Named function types for the container: two functions with one signature
/// (two `() -> text` functions, say) are different contracts.
///
///     struct GetGameIdFunc : di::StrongFunction<GetGameIdFunc, std::string()> {
///       using StrongFunction::StrongFunction;
///     };
///
/// A strong function is built from any callable of its signature but never from
/// another strong function, so one named type cannot silently become another.

#include <functional>
#include <type_traits>
#include <utility>

namespace engine::di {

namespace detail {
struct StrongFunctionMarker {};
}  // namespace detail

template <class Tag, class Signature>
class StrongFunction;

template <class Tag, class R, class... A>
class StrongFunction<Tag, R(A...)> : public detail::StrongFunctionMarker {
 public:
  using Signature = R(A...);

  StrongFunction() = default;

  template <class F>
    requires(!std::is_base_of_v<detail::StrongFunctionMarker, std::decay_t<F>> && std::is_invocable_r_v<R, F&, A...>)
  StrongFunction(F function) : function_(std::move(function)) {}

  /// Throws std::bad_function_call when empty.
  R operator()(A... args) const { return function_(std::forward<A>(args)...); }
  explicit operator bool() const noexcept { return static_cast<bool>(function_); }

 private:
  std::function<R(A...)> function_;
};

}  // namespace engine::di
