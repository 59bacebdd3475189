#pragma once
/// The composition root of the sample game's main scene: the file service's
/// key and vector (for CommonInstaller only) and the category colours, then
/// the sample's features one installer after the other in a fixed order (the
/// table in sample_main_scene_installer.cpp), in the form every game's table
/// takes (boot/installer_table.h).
#include <cstddef>

#include "boot/installers/installer_table.h"
#include "platform/common/game_settings.h"
#include "sample/root/configuration_assets.h"

namespace SampleGame::Scripts::Game::Installers {

inline constexpr size_t kMainSceneStepCount = 60;

class MainSceneInstaller final : public Boot::InstallerTable<MainSceneInstaller, kMainSceneStepCount> {
 public:
  MainSceneInstaller(Common::GameSettings settings, Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript)
      : settings(std::move(settings)), allCategoryConfigurationScript(std::move(allCategoryConfigurationScript)) {}

  static const Table kSteps;
  /// Before the rows: the key and vector, the category colours.
  void BindOwnValues(engine::di::Container& container) const;

  const Common::GameSettings settings;
  const Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript;
};

using MainSceneStep = MainSceneInstaller::Step;

/// The installers the main scene carries after the composition root: the
/// localisation library (after row 54's change handler, so it keeps that one)
/// and the analytics client's stand-in.
void InstallSceneAttachedInstallers(engine::di::Container& container);

}  // namespace SampleGame::Scripts::Game::Installers
