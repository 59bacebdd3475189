#pragma once
/// The text form of a value, as Optional::ToString passes it on: the value's
/// own text with nothing added.
///
/// Chosen in this order: a member `ToString()`; a free `ToString(value)` found
/// by argument-dependent lookup; texts as they are; flags as "True"/"False";
/// numbers in their shortest round-trip decimal form; the object a non-null
/// pointer refers to (a null one raises NullReferenceException, as reading a
/// null reference does); `operator<<`; and otherwise the type's name, as the
/// platform prints objects without a text form of their own.

#include <charconv>
#include <concepts>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "foundations/result/argument_errors.h"

namespace Common {

namespace detail {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
concept HasMemberToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept HasFreeToString = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };

template <class T>
inline constexpr bool kDereferenceable = std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<T>, const char*> &&
                                         !std::is_same_v<std::remove_cv_t<T>, char*>;
template <class T>
inline constexpr bool kDereferenceable<std::shared_ptr<T>> = true;
template <class T, class D>
inline constexpr bool kDereferenceable<std::unique_ptr<T, D>> = true;

}  // namespace detail

template <class T>
std::string TextForm(const T& value) {
  if constexpr (detail::HasMemberToString<T>) {
    return std::string(value.ToString());
  } else if constexpr (detail::HasFreeToString<T>) {
    return std::string(ToString(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    if constexpr (std::is_pointer_v<T>) {
      if (value == nullptr) throw Brovik::Common::NullReferenceException();
    }
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
  } else if constexpr (std::is_enum_v<T>) {
    return TextForm(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (detail::kDereferenceable<T>) {
    if (value == nullptr) throw Brovik::Common::NullReferenceException();
    return TextForm(*value);
  } else if constexpr (detail::Streamable<T>) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    return detail::DemangledTypeName(typeid(T));
  }
}

}  // namespace Common
