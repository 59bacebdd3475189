/*
 * Registers an already built configuration object with the container.
 */
#include "platform/config/global_config_installer.h"

#include "engine/di/container.h"

namespace Brovik::Config {

void GlobalConfigInstallerSO::InstallBindings(engine::di::Container& container) {
  // Passed without a move, so the installer keeps its own pointer.
  container.Bind<AbstractConfigScriptableObject>().FromInstance(config);
}

}  // namespace Brovik::Config
