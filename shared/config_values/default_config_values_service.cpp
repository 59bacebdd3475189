/*
 * Copies the built-in table into the configuration tables, choosing the target by the type each
 * row holds, and registers the class that does so with the container. Installing only sets up the
 * binding; the copying happens when Initialize is called.
 */
#include "shared/config_values/default_config_values_service.h"

#include <variant>

#include "shared/config_values/built_in_values.h"
#include "engine/di/container.h"

namespace Lettora::Scripts::Runtime::DefaultConfig {

// The long, double and float tables are left unnamed because no row type maps to them.
void DefaultConfigValuesService::Initialize(::DefaultConfig::Runtime::ConfigValueTable<std::string>& stringDic,
                                            ::DefaultConfig::Runtime::ConfigValueTable<int32_t>& intDic,
                                            ::DefaultConfig::Runtime::ConfigValueTable<int64_t>&,
                                            ::DefaultConfig::Runtime::ConfigValueTable<double>&,
                                            ::DefaultConfig::Runtime::ConfigValueTable<float>&,
                                            ::DefaultConfig::Runtime::ConfigValueTable<bool>& boolDic) {
  for (const BuiltInConfigValue& row : BuiltInConfigValues()) {
    std::string key(row.key);
    // get_if yields null when the row holds another type, so exactly one branch runs and the key
    // is moved once.
    if (const auto* text = std::get_if<std::string_view>(&row.value)) {
      stringDic.Add(std::move(key), std::string(*text));
    } else if (const auto* number = std::get_if<int32_t>(&row.value)) {
      intDic.Add(std::move(key), *number);
    } else {
      boolDic.Add(std::move(key), std::get<bool>(row.value));
    }
  }
}

void ConfigInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<DefaultConfigValuesService>().AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::DefaultConfig
