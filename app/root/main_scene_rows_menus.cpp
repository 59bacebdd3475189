#include "app/root/main_scene_rows.h"
#include "game/home/splash_menu_installer.h"
#include "game/ingame/loading_menu_controller.h"
#include "shared/levels/level_config_data.h"
#include "game/levels/level_menu.h"
#include "meta/economy/currencies/currencies_game_installer.h"
#include "meta/quiz/quiz_installer.h"
#include "platform/config/default_config_values_service.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;

void LevelMenu(Container& c, M) {
  c.Install<Levels::LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>>();
}
void LoadingMenu(Container& c, M) { c.Install<InGame::LoadingMenuInstaller>(); }
void HomeScreen(Container& c, M) { c.Install<Menus::Splash::SplashMenuInstaller>(); }
void Currencies(Container& c, M) { c.Install<Currencies::CurrenciesGameInstaller>(); }
void Rewardables(Container& c, M) { c.Install<Currencies::CurrenciesStandInsInstaller>(); }
void Quiz(Container& c, M) { c.Install<::Quiz::Runtime::QuizInstaller<float>>(); }
void QuizForLanguage(Container& c, M) {
  using Delegate = Configuration::QuizAvailableForLanguageDelegate;
  c.Bind<Delegate>().FromMethod([](const engine::di::InjectContext&) {
    return std::make_shared<Delegate>(Configuration::MakeQuizAvailableForLanguage());
  }).AsSingle().NonLazy();
}
void QuizForLevel(Container& c, M) {
  using Delegate = Configuration::QuizAvailableForLevelDelegate;
  c.Bind<Delegate>().FromMethod([](const engine::di::InjectContext& context) {
    return std::make_shared<Delegate>(Configuration::MakeQuizAvailableForLevel(
        context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>()));
  }).AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
