#pragma once
/// The composition root of the sample game's main scene: the file service's
/// key and vector (for CommonInstaller only), the category colours, then the
/// sample's features one installer after the other in a fixed order (the
/// table in sample_main_scene_installer.cpp). A row whose feature is not
/// built binds its stand-in or, when nothing built reads it, nothing;
/// replacing it is one row.
#include <array>
#include <functional>
#include <string_view>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "platform/common/game_settings.h"
#include "sample/root/configuration_assets.h"

namespace SampleGame::Scripts::Game::Installers {

class MainSceneInstaller;

enum class RowKind { Real, StandIn, NotBuilt };

struct MainSceneStep {
  int number;
  std::string_view step;     ///< what the row installs
  std::string_view feature;  ///< whose feature it is
  RowKind kind;
  void (*install)(engine::di::Container&, const MainSceneInstaller&);
};

inline constexpr size_t kMainSceneStepCount = 60;

class MainSceneInstaller final : public engine::di::Installer {
 public:
  MainSceneInstaller(Common::GameSettings settings, Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript)
      : settings(std::move(settings)), allCategoryConfigurationScript(std::move(allCategoryConfigurationScript)) {}

  void InstallBindings(engine::di::Container& container) override;
  /// The same, telling `ran` of each row as it is installed.
  void InstallBindings(engine::di::Container& container, const std::function<void(const MainSceneStep&)>& ran) const;

  static const std::array<MainSceneStep, kMainSceneStepCount>& Steps();

  const Common::GameSettings settings;
  const Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript;
};

/// The installer the main scene carries after the composition root: the
/// localisation library (after row 54's change handler, so it keeps that one).
void InstallSceneAttachedInstallers(engine::di::Container& container);

}  // namespace SampleGame::Scripts::Game::Installers
