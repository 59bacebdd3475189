/*
 * Registers the theme lists, controllers and icon service with the container, so that they can be
 * injected elsewhere.
 */
#include "meta/themes/themes_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/themes/theme_controller.h"
#include "meta/themes/themes_menu.h"

namespace Lettora::Scripts::Runtime::Themes {

void ThemesInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // Both lists have the same type, so the id is what tells them apart on injection.
  container.Bind<ColorsAndBackgroundsConfig>()
      .WithId("ColorsAndBackgrounds/Classic")
      .FromInstance(std::make_shared<ColorsAndBackgroundsConfig>(classic));
  container.Bind<ColorsAndBackgroundsConfig>()
      .WithId("ColorsAndBackgrounds/GreenScreen")
      .FromInstance(std::make_shared<ColorsAndBackgroundsConfig>(greenScreen));
  container.BindInterfacesAndSelfTo<GreenBackgroundController>().AsSingle();
  B::BindController<ThemeSaveController>(container);
  B::BindController<ThemeUnlockedController>(container);
  // ThemeUnlockedController does not list this interface among its Interfaces, so it is bound here
  // under an id, and resolving it asks the container for the controller.
  container.Bind<EndGame::IEndGameRewardsService>()
      .WithId("EndGameRewards/Themes")
      .FromMethod([](const engine::di::InjectContext& context) { return context.Resolve<ThemeUnlockedController>(); });
  B::BindController<ThemeController>(container);
  container.BindInterfacesAndSelfTo<ThemeBackgroundsIconsServices>().AsSingle();
  B::BindController<ThemesMenuController>(container);
}

}  // namespace Lettora::Scripts::Runtime::Themes
