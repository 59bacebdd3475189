/*
 * Fills the configuration tables from the built-in rows, after laying the values of an optional
 * JSON file over them. The file is read first into a map of key to text, 32-bit number or switch.
 * The built-in rows are then walked, each taking the file's value if the types agree and removing
 * its key from the map, so what remains at the end are the keys the table lacks. Both passes write
 * through one helper that picks the target table by the value's type.
 */
#include "app/root/local_config_values.h"

#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "shared/config_values/built_in_values.h"

namespace Lettora::Scripts::Runtime::Root {

namespace {

using Value = std::variant<std::string_view, int32_t, bool>;
using Local = std::variant<std::string, int32_t, bool>;

/// The file's values; empty when there is none or it cannot be read.
std::map<std::string, Local, std::less<>> ReadLocal(const std::filesystem::path& file) {
  std::map<std::string, Local, std::less<>> values;
  std::error_code missing;
  // The error_code overload reports failure without throwing, so an absent file gives an empty map
  // and no warning.
  if (!std::filesystem::exists(file, missing)) return values;
  try {
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in);
    // Thrown to reach the catch below, so a valid document such as [1, 2] is treated like a
    // damaged one.
    if (!json.is_object()) throw std::runtime_error("not an object");
    for (const auto& [key, value] : json.items()) {
      if (value.is_boolean()) {
        values.emplace(key, value.get<bool>());
      } else if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                 value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
        values.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
      } else if (value.is_string()) {
        values.emplace(key, value.get<std::string>());
      } else {
        // Only this key is lost and the loop goes on. A fraction, a null, a nested object or
        // 4294967296, which is above 2147483647, ends up here.
        engine::core::Log::Warning("[Config] " + std::string(LocalConfigValues::kFileName) + ": the value of \"" + key +
                                   "\" is skipped");
      }
    }
  } catch (const std::exception&) {
    engine::core::Log::Warning("[Config] " + std::string(LocalConfigValues::kFileName) + " cannot be read; the built-in values stand");
    values.clear();
  }
  return values;
}

}  // namespace

void LocalConfigValues::Initialize(::DefaultConfig::Runtime::ConfigValueTable<std::string>& stringDic,
                                   ::DefaultConfig::Runtime::ConfigValueTable<int32_t>& intDic,
                                   ::DefaultConfig::Runtime::ConfigValueTable<int64_t>&,
                                   ::DefaultConfig::Runtime::ConfigValueTable<double>&,
                                   ::DefaultConfig::Runtime::ConfigValueTable<float>&,
                                   ::DefaultConfig::Runtime::ConfigValueTable<bool>& boolDic) {
  auto local = ReadLocal(paths->PersistentDataPath() / kFileName);
  auto add = [&](std::string key, const Local& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      stringDic.Add(std::move(key), *text);
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
      intDic.Add(std::move(key), *number);
    } else {
      boolDic.Add(std::move(key), std::get<bool>(value));
    }
  };
  for (const DefaultConfig::BuiltInConfigValue& row : DefaultConfig::BuiltInConfigValues()) {
    // Text is copied into a std::string so that both variants number their types alike: text 0,
    // number 1, switch 2. The index comparison below relies on that.
    Local builtIn = std::visit([](const auto& v) -> Local {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
        return std::string(v);
      } else {
        return v;
      }
    }, row.value);
    if (const auto it = local.find(row.key); it != local.end()) {
      // With a built-in 25 (index 1), a local 40 replaces it, while "forty" (index 0) is refused
      // and 25 stays.
      if (it->second.index() == builtIn.index()) {
        builtIn = it->second;
      } else {
        engine::core::Log::Warning("[Config] " + std::string(kFileName) + ": \"" + std::string(row.key) +
                                   "\" has another type than its built-in value and is skipped");
      }
      // Erased even when the value was refused; otherwise the last loop would add "forty" to the
      // text table under a key that belongs to the numbers.
      local.erase(it);
    }
    add(std::string(row.key), builtIn);
  }
  for (const auto& [key, value] : local) add(key, value);
}

}  // namespace Lettora::Scripts::Runtime::Root
