#pragma once
/// The built-in table of configuration values: every tuning value of the
/// game with its type and default, in the order the values are added. There
/// is no remote source; this table is what every configuration read answers.
///
/// Only three of the configuration service's six tables are used: text,
/// 32-bit integer and bool. Nothing is long, double or float, so such a read
/// of any key fails.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace Lettora::Scripts::Runtime::DefaultConfig {

struct BuiltInConfigValue {
  std::string_view key;
  /// The type of the alternative is the table the value goes to.
  std::variant<std::string_view, int32_t, bool> value;
};

/// All rows, in insertion order; the keys are those of DefaultConfigKeys.
std::span<const BuiltInConfigValue> BuiltInConfigValues();

}  // namespace Lettora::Scripts::Runtime::DefaultConfig
