#pragma once
/// Optional values: a T or nothing, the system's way to tell absence (failure
/// is told with Brovik::Common::Result). Also the one shared empty optional per
/// T (EmptyOptional) and the factories Optionals::Of, OfNullable and Empty.
///
/// - Present means HasValue() and nothing else: a present optional may hold 0,
///   false, a null pointer (through the constructor only). Which values become
///   present is the factories' choice (default_value.h).
/// - Immutable and copied whole; equality and hash are member-wise (HasValue,
///   then Value by T's own ==), so every empty optional the system makes equals
///   every other, while Optional(5, false) equals none of them.
/// - Callbacks run at most once, synchronously, on the branch that needs them;
///   nothing is caught. A missing callback (null function pointer, empty
///   std::function) raises NullReferenceException only when its branch is taken.
/// - The namespace is `Common`, the folder standing for the last word of
///   `Common.Optional`: a namespace `Common::Optional` would hide the class
///   `Optional` from all code inside `Common`.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "foundations/optional/default_value.h"
#include "foundations/optional/text_form.h"
#include "foundations/result/argument_errors.h"

namespace Common {

using Brovik::Common::ArgumentNullException;
using Brovik::Common::NullReferenceException;

template <class T>
class Optional;

namespace detail {
template <class Explicit, class F, class... Args>
using SelectedType =
    std::conditional_t<std::is_void_v<Explicit>, std::remove_cvref_t<std::invoke_result_t<F&, Args...>>, Explicit>;
}  // namespace detail

template <class T>
class Optional {
  static_assert(std::is_default_constructible_v<T>, "an optional's value type needs a default value");

 public:
  /// Empty, holding T's default.
  Optional() = default;
  /// Stores both as given, with no test.
  Optional(T value, bool hasValue) : hasValue(hasValue), value(std::move(value)) {}

  bool HasValue() const noexcept { return hasValue; }
  /// The held value; T's default in every empty optional the system makes.
  const T& Value() const noexcept { return value; }

  /// Value when present, else what the supplier gives (called only then).
  template <class Supplier>
  [[nodiscard]] T GetValueOrElseGet(Supplier&& valueSupplier) const {
    if (hasValue) return value;
    return Brovik::Common::InvokeCallback(valueSupplier);
  }

  [[nodiscard]] T GetValueOrElse(T other) const { return hasValue ? value : std::move(other); }

  /// Value, whatever HasValue says.
  [[nodiscard]] T GetValueOrDefault() const { return value; }

  /// Value when present; else throws the exception the supplier returns. A
  /// supplier returning std::exception_ptr has that very object thrown; one
  /// returning an exception by value has it thrown by move. A missing supplier
  /// raises ArgumentNullException("exceptionSupplier") first, even when present.
  template <class Supplier>
  [[nodiscard]] T GetValueOrThrow(Supplier&& exceptionSupplier) const {
    if (Brovik::Common::IsMissingCallback(exceptionSupplier)) throw ArgumentNullException("exceptionSupplier");
    if (hasValue) return value;
    auto exception = std::invoke(exceptionSupplier);
    if constexpr (std::is_same_v<decltype(exception), std::exception_ptr>) {
      if (!exception) throw NullReferenceException();  // throwing "no exception", as the platform does
      std::rethrow_exception(std::move(exception));
    } else {
      throw std::move(exception);
    }
  }

  /// This optional when present, else the supplier's optional unaltered.
  template <class Supplier>
  [[nodiscard]] Optional Or(Supplier&& optionalSupplier) const {
    if (hasValue) return *this;
    return Brovik::Common::InvokeCallback(optionalSupplier);
  }

  /// OfNullable of the converted value (a result equal to its default is
  /// empty), or the empty optional of the result type.
  template <class TResult = void, class Converter>
  [[nodiscard]] Optional<detail::SelectedType<TResult, Converter, const T&>> Select(Converter&& converter) const;

  /// This optional when present and accepted, else the empty optional of T
  /// (a refused value is not carried on).
  template <class Predicate>
  [[nodiscard]] Optional Where(Predicate&& predicate) const;

  template <class Action>
  void IfPresent(Action&& action) const {
    if (hasValue) Brovik::Common::InvokeCallback(action, value);
  }

  template <class PresentAction, class AbsentAction>
  void IfPresentOrElse(PresentAction&& actionIfPresent, AbsentAction&& actionIfNotPresent) const {
    if (hasValue) {
      Brovik::Common::InvokeCallback(actionIfPresent, value);
    } else {
      Brovik::Common::InvokeCallback(actionIfNotPresent);
    }
  }

  /// The predicate's answer when present; false (predicate not called) when empty.
  template <class Predicate>
  [[nodiscard]] bool Match(Predicate&& predicate) const {
    return hasValue && static_cast<bool>(Brovik::Common::InvokeCallback(predicate, value));
  }

  /// The value's own text form when present, else "Optional is Empty".
  std::string ToString() const { return hasValue ? TextForm(value) : std::string("Optional is Empty"); }

  bool operator==(const Optional&) const = default;

 private:
  bool hasValue = false;
  T value{};
};

/// The shared empty optional of each T, made once at its first use (thread-safe).
template <class T>
class EmptyOptional {
 public:
  static const Optional<T>& Instance() {
    static const Optional<T> instance(T{}, false);
    return instance;
  }
};

/// The factories of optionals.
class Optionals {
 public:
  Optionals() = delete;

  /// A present optional holding `val`; a null reference raises
  /// ArgumentNullException("val"). 0, false and all-default records are fine.
  template <class T>
  static Optional<T> Of(T val) {
    if (IsNullValue(val)) throw ArgumentNullException("val");
    return Optional<T>(std::move(val), true);
  }

  /// Present exactly when `val` does not equal T's default (default_value.h);
  /// Value holds `val` either way.
  template <class T>
  static Optional<T> OfNullable(T val) {
    const bool present = !IsDefaultValue(val);
    return Optional<T>(std::move(val), present);
  }

  /// A copy of EmptyOptional<T>::Instance().
  template <class T>
  static Optional<T> Empty() {
    return EmptyOptional<T>::Instance();
  }
};

template <class T>
template <class TResult, class Converter>
Optional<detail::SelectedType<TResult, Converter, const T&>> Optional<T>::Select(Converter&& converter) const {
  using Out = detail::SelectedType<TResult, Converter, const T&>;
  if (!hasValue) return Optionals::Empty<Out>();
  return Optionals::OfNullable<Out>(Brovik::Common::InvokeCallback(converter, value));
}

template <class T>
template <class Predicate>
Optional<T> Optional<T>::Where(Predicate&& predicate) const {
  if (!hasValue) return *this;
  if (Brovik::Common::InvokeCallback(predicate, value)) return *this;
  return Optionals::Empty<T>();
}

}  // namespace Common

template <class T>
  requires requires(const T& v) { std::hash<T>{}(v); }
struct std::hash<Common::Optional<T>> {
  size_t operator()(const Common::Optional<T>& o) const {
    const size_t h = std::hash<T>{}(o.Value());
    return (h * 31) ^ static_cast<size_t>(o.HasValue());
  }
};
