#pragma once
/// The list of an enumeration's values with their names, in ascending order,
/// for code that walks every value or writes a value by name. Specialise
/// EnumValues<E> with a static `entries` array of {value, "Name"} pairs.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Lettora::Scripts::Runtime::Utils {

template <class E>
struct EnumValues;

template <class E>
concept ListedEnum = std::is_enum_v<E> && requires { EnumValues<E>::entries; };

/// The value's name; its number when the list has no such value.
template <ListedEnum E>
std::string EnumName(E value) {
  for (const auto& [entry, name] : EnumValues<E>::entries) {
    if (entry == value) return std::string(name);
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <ListedEnum E>
constexpr bool IsListed(E value) {
  for (const auto& [entry, name] : EnumValues<E>::entries) {
    if (entry == value) return true;
  }
  return false;
}

}  // namespace Lettora::Scripts::Runtime::Utils
