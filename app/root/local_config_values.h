#pragma once
/// The configuration values with their local form over the built-in table:
/// an optional "configValues.json" in the persistent data folder, one object
/// of key to value (true/false, a whole number or a text), replaces the
/// built-in value of a key of the same type ("daily_puzzle_timed_mode_enabled"
/// turns the timed daily puzzle on) and adds a key the table lacks. A file
/// that cannot be read, or a value of another type than the built-in one, is
/// skipped with one log line; the built-in table stands.

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "platform/config/config_values.h"
#include "shared/saves/config_paths.h"

namespace Lettora::Scripts::Runtime::Root {

class LocalConfigValues final : public ::DefaultConfig::Runtime::IDefaultConfigValuesInitializationService {
 public:
  static constexpr const char* kFileName = "configValues.json";
  using Inject = engine::di::Deps<::User::ConfigPaths>;
  using Interfaces = engine::di::Interfaces<::DefaultConfig::Runtime::IDefaultConfigValuesInitializationService>;
  explicit LocalConfigValues(std::shared_ptr<::User::ConfigPaths> paths) : paths(std::move(paths)) {}

  void Initialize(::DefaultConfig::Runtime::ConfigValueTable<std::string>& stringDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<int32_t>& intDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<int64_t>& longDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<double>& doubleDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<float>& floatDic,
                  ::DefaultConfig::Runtime::ConfigValueTable<bool>& boolDic) override;

 private:
  std::shared_ptr<::User::ConfigPaths> paths;
};

}  // namespace Lettora::Scripts::Runtime::Root
