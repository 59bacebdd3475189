#pragma once
/// The sample game's built-in configuration values: it has no remote source,
/// so every tuning value its features read comes from this one table of 78
/// keys (4 texts, 33 32-bit integers, 41 bools, in insertion order), added by
/// its filler when the start-up chain reaches the configuration step. The
/// long, double and float tables stay empty, so such a read of any key fails.
///
/// Three text values are compact JSON: the daily reward boxes
/// ("daily_bonus_values"), the rank rewards ("leaderboard_rewards") and the
/// missions ("missions_configuration"). The welcome packs are read as
/// "Currency{0}WelcomePack" with the currency's number (1 and 2).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "platform/config/config_values.h"

namespace SampleGame::Scripts::DefaultConfig {

struct BuiltInConfigValue {
  std::string_view key;
  /// The type of the alternative is the table the value goes to.
  std::variant<std::string_view, int32_t, bool> value;
};

/// All rows, in insertion order.
std::span<const BuiltInConfigValue> BuiltInConfigValues();

class DefaultConfigValuesInitializationService final
    : public ::DefaultConfig::Runtime::IDefaultConfigValuesInitializationService {
 public:
  using Interfaces = engine::di::Interfaces<::DefaultConfig::Runtime::IDefaultConfigValuesInitializationService>;

  /// Adds every row to the table of its type, in table order. Adds, never
  /// replaces: a second call on the same tables raises
  /// Common::DuplicateKeyException at the first key.
  void Initialize(::DefaultConfig::Runtime::ConfigValueTable<std::string>& stringDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<int32_t>& intDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<int64_t>& longDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<double>& doubleDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<float>& floatDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<bool>& boolDic) override;
};

/// Binds the filler to its contract, one instance made at start. The
/// configuration values service itself is installed apart.
class ConfigInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::DefaultConfig
