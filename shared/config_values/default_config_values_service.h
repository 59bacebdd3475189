#pragma once
/// The game's filler of the configuration values: the built-in table, added
/// to the configuration service's tables when the start-up chain reaches its
/// configuration step. No state.

#include <cstdint>
#include <string>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::DefaultConfig {

class DefaultConfigValuesService final : public ::DefaultConfig::Runtime::IDefaultConfigValuesInitializationService {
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

/// Binds DefaultConfigValuesService to its contract, one instance made at start.
class ConfigInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::DefaultConfig
