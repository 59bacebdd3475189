#pragma once
/// Binds the one configuration asset the scene designer chose as the
/// container's AbstractConfigScriptableObject; every object that asks for it
/// receives that asset.

#include <memory>

#include "engine/di/installer.h"
#include "platform/config/config_asset.h"

namespace Brovik::Config {

class GlobalConfigInstallerSO final : public engine::di::Installer {
 public:
  explicit GlobalConfigInstallerSO(std::shared_ptr<AbstractConfigScriptableObject> config)
      : config(std::move(config)) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  std::shared_ptr<AbstractConfigScriptableObject> config;
};

}  // namespace Brovik::Config
