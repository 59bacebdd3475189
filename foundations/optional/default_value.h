#pragma once
/// When a value counts as null (refused by Optionals::Of) and when it equals
/// its type's default (absent for Optionals::OfNullable).
///
/// The kinds of value, and what counts as absent for each:
/// - references (objects, functions, exceptions) are pointers, smart pointers,
///   std::function and std::exception_ptr: null is their only absent value;
/// - texts and collections (std::string, std::vector, std::map, ...) are held by
///   value. An empty text or list is not null, and a C++ string or container
///   cannot be null, so none of its values counts as absent: every one is present;
/// - numbers, flags, enumerations, date-times, records, pairs and optionals
///   are values: their default is `T{}`, compared with T's own `==` (a record
///   declares `bool operator==(const X&) const = default;`).
/// A record that must judge otherwise (a record holding a text, which the
/// should count as present when the text is empty) specialises DefaultValue.

#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>

namespace Common {

namespace detail {

template <class T>
inline constexpr bool kReferenceLike = std::is_pointer_v<T> || std::is_member_pointer_v<T> || std::is_null_pointer_v<T>;
template <class T>
inline constexpr bool kReferenceLike<std::shared_ptr<T>> = true;
template <class T, class D>
inline constexpr bool kReferenceLike<std::unique_ptr<T, D>> = true;
template <class R, class... A>
inline constexpr bool kReferenceLike<std::function<R(A...)>> = true;
template <>
inline constexpr bool kReferenceLike<std::exception_ptr> = true;

/// Texts and collections: what can be walked from begin to end. Spelled out
/// rather than std::ranges::range, whose header alone costs every file that
/// includes this one about a seventh of a CPU-second to compile.
template <class T>
concept Collection = requires(T& value) {
  std::begin(value);
  std::end(value);
};

}  // namespace detail

/// Customisation point: specialise for a type whose absence is not `== T{}`.
template <class T>
struct DefaultValue {
  /// A null reference: the one value Optionals::Of refuses.
  static bool IsNull(const T& value) {
    if constexpr (detail::kReferenceLike<T>) {
      return value == nullptr;
    } else {
      return false;
    }
  }
  /// Equal to the type's default: what Optionals::OfNullable treats as absent.
  static bool IsDefault(const T& value) {
    if constexpr (detail::kReferenceLike<T>) {
      return value == nullptr;
    } else if constexpr (detail::Collection<T>) {
      return false;  // texts and collections: see the header comment
    } else {
      return value == T{};
    }
  }
};

template <class T>
bool IsNullValue(const T& value) {
  return DefaultValue<T>::IsNull(value);
}
template <class T>
bool IsDefaultValue(const T& value) {
  return DefaultValue<T>::IsDefault(value);
}

}  // namespace Common
