#pragma once
/// The composition root of the main scene (scene 1): the file service's key
/// and vector, two configuration assets, three delegates and every feature
/// installer of the game, in one fixed order (main_scene_installer.cpp holds
/// the table). A row whose feature is not built yet binds its stand-in (or,
/// for a feature nothing reads yet, nothing); replacing it is one row.
#include <array>
#include <functional>
#include <string_view>

#include "app/root/game_configuration_assets.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "platform/common/game_settings.h"

namespace Lettora::Scripts::Runtime::Root {

class MainSceneInstaller;

/// How a row is served.
enum class RowKind { Real, StandIn, NotBuilt };

struct MainSceneStep {
  int number;
  std::string_view step;     ///< what the row installs
  std::string_view feature;  ///< whose feature it is
  RowKind kind;
  void (*install)(engine::di::Container&, const MainSceneInstaller&);
};

inline constexpr size_t kMainSceneStepCount = 82;

class MainSceneInstaller final : public engine::di::Installer {
 public:
  MainSceneInstaller(Common::GameSettings settings, Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript,
                     Configuration::ShopProductButtonConfigurationScript shopProductButtonConfigurationScript)
      : settings(std::move(settings)),
        allCategoryConfigurationScript(std::move(allCategoryConfigurationScript)),
        shopProductButtonConfigurationScript(std::move(shopProductButtonConfigurationScript)) {}

  void InstallBindings(engine::di::Container& container) override;
  /// The same, telling `ran` of each row as it is installed.
  void InstallBindings(engine::di::Container& container, const std::function<void(const MainSceneStep&)>& ran) const;

  /// The rows in their order.
  static const std::array<MainSceneStep, kMainSceneStepCount>& Steps();

  const Common::GameSettings settings;
  const Configuration::AllCategoryConfigurationScript allCategoryConfigurationScript;
  const Configuration::ShopProductButtonConfigurationScript shopProductButtonConfigurationScript;
};

}  // namespace Lettora::Scripts::Runtime::Root
