#pragma once
/// Checked reading of integers from JSON that comes from outside the program
/// (asset files, saved files, network answers).
///
/// nlohmann's `get<int32_t>()` converts any number with a plain cast: `1e10`,
/// `2.5` or `4294967296` read into 32 bits is undefined behaviour, and a quietly
/// wrong value without sanitizers. These readers accept a JSON integer only
/// (not a float, even `3.0`, not a bool) and only within the target's range.
/// A refusal is nlohmann's own exception, so a reader's usual
/// `catch (const nlohmann::json::exception&)` handles it: `type_error` 302 for
/// the wrong kind, `out_of_range` 406 for a value beyond the range. The message
/// names the field and never quotes the value.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine::io {

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

/// `value` as T; `field` names it in a refusal.
template <JsonInteger T>
T ReadJsonInteger(const nlohmann::json& value, std::string_view field) {
  if (!value.is_number_integer()) {
    throw nlohmann::json::type_error::create(
        302, "\"" + std::string(field) + "\" must be an integer, but is " + std::string(value.type_name()), &value);
  }
  bool fits;
  if (value.is_number_unsigned()) {
    fits = std::in_range<T>(value.get<uint64_t>());
  } else {
    fits = std::in_range<T>(value.get<int64_t>());
  }
  if (!fits) {
    throw nlohmann::json::out_of_range::create(406,
                                               "\"" + std::string(field) + "\" must be an integer from " +
                                                   std::to_string(std::numeric_limits<T>::min()) + " to " +
                                                   std::to_string(std::numeric_limits<T>::max()),
                                               &value);
  }
  return value.is_number_unsigned() ? static_cast<T>(value.get<uint64_t>()) : static_cast<T>(value.get<int64_t>());
}

/// The required member `name` of `object` as T (a missing member is nlohmann's
/// out_of_range 403, as `at` gives).
template <JsonInteger T>
T ReadJsonIntegerMember(const nlohmann::json& object, std::string_view name) {
  return ReadJsonInteger<T>(object.at(name), name);
}

/// The member `name` of `object` as T, or `fallback` when the object has no
/// such member (as nlohmann's `value` does: a null member is refused).
template <JsonInteger T>
T ReadJsonIntegerMemberOr(const nlohmann::json& object, std::string_view name, T fallback) {
  if (!object.is_object()) {
    throw nlohmann::json::type_error::create(
        306, "\"" + std::string(name) + "\" is read from an object, not from " + std::string(object.type_name()),
        &object);
  }
  const auto found = object.find(name);
  return found == object.end() ? fallback : ReadJsonInteger<T>(*found, name);
}

}  // namespace engine::io
