#pragma once
/// The composition root of the main scene (scene 1): the file service's key
/// and vector, two configuration assets, three delegates and every feature
/// installer of the game, in one fixed order (main_scene_installer.cpp holds
/// the table), in the form every game's table takes (boot/installer_table.h).
#include <cstddef>

#include "app/root/game_configuration_assets.h"
#include "boot/installers/installer_table.h"
#include "platform/common/game_settings.h"

namespace Lettora::Scripts::Runtime::Root {

inline constexpr size_t kMainSceneStepCount = 82;

class MainSceneInstaller final : public Boot::InstallerTable<MainSceneInstaller, kMainSceneStepCount> {
 public:
  MainSceneInstaller(Common::GameSettings settings, Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript,
                     Configuration::ShopProductButtonConfigurationScript shopProductButtonConfigurationScript,
                     bool debugPanel = false)
      : settings(std::move(settings)),
        allCategoryConfigurationScript(std::move(allCategoryConfigurationScript)),
        shopProductButtonConfigurationScript(std::move(shopProductButtonConfigurationScript)),
        debugPanel(debugPanel) {}

  static const Table kSteps;

  const Common::GameSettings settings;
  const Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript;
  const Configuration::ShopProductButtonConfigurationScript shopProductButtonConfigurationScript;
  /// The run has the debug panel (velmora --debug).
  const bool debugPanel;
};

using MainSceneStep = MainSceneInstaller::Step;

}  // namespace Lettora::Scripts::Runtime::Root
