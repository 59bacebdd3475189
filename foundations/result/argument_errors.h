#pragma once
/// The platform's argument and null-reference errors that the foundations raise
/// for programming errors, and the test of a missing callback.
///
/// Each argument error carries the name of the parameter it refuses, as the
/// callers' tests and logs read it. ArgumentOutOfRangeException is also a
/// std::out_of_range, so code that catches the standard error of checked
/// access catches it too.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Brovik::Common {

/// A required argument was absent (a null reference, an empty function).
class ArgumentNullException : public std::invalid_argument {
 public:
  explicit ArgumentNullException(std::string paramName)
      : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
        paramName_(std::move(paramName)) {}
  const std::string& ParamName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

/// An argument outside the range the operation accepts (a negative index).
class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  ArgumentOutOfRangeException(std::string paramName, const std::string& message)
      : std::out_of_range(message + " (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

/// A null reference was used: a missing callback called, a null value read.
class NullReferenceException : public std::runtime_error {
 public:
  NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object.") {}
};

namespace detail {

template <class F>
inline constexpr bool kNullableCallable =
    std::is_pointer_v<F> || std::is_member_pointer_v<F> || std::is_null_pointer_v<F>;

template <class R, class... A>
inline constexpr bool kNullableCallable<std::function<R(A...)>> = true;

}  // namespace detail

/// True for a callback that is absent: a null function pointer or an empty
/// std::function. A lambda or other function object is never missing.
template <class F>
bool IsMissingCallback(const F& f) noexcept {
  using D = std::remove_cvref_t<F>;
  if constexpr (std::is_null_pointer_v<D>) {
    return true;
  } else if constexpr (detail::kNullableCallable<D>) {
    return !static_cast<bool>(f);
  } else {
    return false;
  }
}

/// Calls a callback; a missing one raises NullReferenceException at the call,
/// never undefined behaviour (a null function pointer would otherwise crash).
template <class F, class... Args>
decltype(auto) InvokeCallback(F&& f, Args&&... args) {
  if (IsMissingCallback(f)) throw NullReferenceException();
  return std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
}

namespace detail {

template <class P>
inline constexpr bool kPointerLike = std::is_pointer_v<P>;
template <class T>
inline constexpr bool kPointerLike<std::shared_ptr<T>> = true;
template <class T, class D>
inline constexpr bool kPointerLike<std::unique_ptr<T, D>> = true;

}  // namespace detail

/// The collection an operation works on: the object itself, or what a
/// (smart) pointer refers to. A null pointer raises ArgumentNullException
/// naming `paramName`, as the platform does for a missing sequence.
template <class S>
decltype(auto) RequireArgument(S& source, const char* paramName) {
  if constexpr (detail::kPointerLike<std::remove_cv_t<S>>) {
    if (source == nullptr) throw ArgumentNullException(paramName);
    return (*source);
  } else {
    return (source);
  }
}

/// The collection behind `source` where no argument check applies: a null
/// pointer raises NullReferenceException when it is used.
template <class S>
decltype(auto) Dereference(S& source) {
  if constexpr (detail::kPointerLike<std::remove_cv_t<S>>) {
    if (source == nullptr) throw NullReferenceException();
    return (*source);
  } else {
    return (source);
  }
}

}  // namespace Brovik::Common
