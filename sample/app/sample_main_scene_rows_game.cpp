/*
 * Holds the bodies of the rows for the level, its menus, missions, quiz, balances and daily
 * reward. Each function only adds bindings to the container and leaves its second parameter
 * unnamed, because nothing here reads the MainSceneInstaller directly. Most hand over to one
 * installer, while the level menu and quiz rows also bind objects through factories. Those
 * factories look up their dependencies when the object is created, so what they need may be bound
 * by another row.
 */
#include "sample/app/sample_main_scene_rows.h"

#include <string>

#include "sample/app/sample_gallery.h"
#include "sample/app/sample_level_list.h"
#include "game/levels/gallery/level_list_installer.h"
#include "sample/root/configuration_assets.h"
#include "sample/features/missions/game_missions.h"
#include "sample/quiz/quiz_menu_installer.h"
#include "sample/root/game_installer.h"
#include "sample/root/content_unlocking.h"
#include "sample/root/level_menu_installer.h"
#include "sample/root/mission_level_data.h"
#include "sample/root/missions.h"
#include "sample/root/sample_delegates.h"
#include "sample/root/sample_level_data.h"

#include "engine/sdk/performance_monitoring.h"
#include "meta/quiz/quiz_installer.h"
#include "platform/config/default_config_values_service.h"
#include "platform/net/internet_available_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/features/currencies/currency_display.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/features/daily_reward/sample_daily_reward.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;

void Game(Container& c, M) { c.Install<GameInstaller<LevelConfigData, float, float>>(); }
void UnlockedContents(Container& c, M) {
  c.Install<Levels::UnlockableContentInstaller<LevelConfigData, CategoryConfigurationData, float, float>>();
}
void MissionLibrary(Container& c, M) {
  // Two Missions namespaces meet here: the leading :: reaches the global library, since a plain
  // Missions would find the sample's own Scripts::Missions first.
  c.Install<::Missions::Installers::MissionsInstaller<Scripts::Missions::Entities::MissionLevelConfigurationData>>();
}
void GameMissions(Container& c, M) {
  c.Install<Scripts::Missions::Installers::GameMissionsInstaller>();
  // The counter hears each coin of a collected mission's reward land.
  Common::BindingExtensions::BindStream<Currencies::IncrementSoftCurrencyAnimationStream>(c);
}
void CategoryList(Container& c, M) {
  // The id is built as a std::string so that Install receives a string, not a character array. It
  // sets this list apart from the "Splash/LevelList" one, which uses the same installer template.
  c.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<Levels::SampleCategoryListItemExposer>>(std::string("Splash/CategoryList"));
}
void LevelList(Container& c, M) {
  c.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<
      Lettora::Scripts::Runtime::Levels::BasicTwoLevelsListItemExposer<Levels::SampleLevelListGame>>>(std::string("Splash/LevelList"));
}
void LevelMenu(Container& c, M) {
  namespace shared = Lettora::Scripts::Runtime::Levels;
  c.Install<Levels::LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>>();
  // The category gallery on the Levels screen; a tile leads to its category's level list, with two arrows
  // for the category beside the swipe.
  shared::BindLevelListHeaderAndItems<Levels::SampleLevelListGame, Configuration::AllCategoryConfigurationScript>(c);
  Levels::BindGallery(c);
  c.Bind<shared::Components::CategoryCompletedAnimationExposer>().AsSingle();
  // NonLazy has the controller created without anyone resolving it. Its factory needs the
  // dispatcher under the exact id "LevelMenu/ListLevelMenu", the exposer bound just above, the
  // gallery, the category colours from BindOwnValues and the localisation manager, so all five
  // must be bound before creation.
  c.BindInterfacesAndSelfTo<Levels::SampleCategoryCompletedAnimationController>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Levels::SampleCategoryCompletedAnimationController>(
            context.Resolve<shared::Components::ListLevelMenuDispatcher>("LevelMenu/ListLevelMenu"),
            context.Resolve<shared::Components::CategoryCompletedAnimationExposer>(), context.Resolve<Levels::SampleLevelListGame::Gallery>(),
            context.Resolve<Configuration::AllCategoryConfigurationScript>()->CategoryColors,
            context.Resolve<::Localization::ILocalizationManager>());
      })
      .AsSingle()
      .NonLazy();
}
void ListAnimations(Container& c, M) {
  c.Install<Levels::GameAnimationsInstaller<LevelConfigData, CategoryConfigurationData, float, float>>();
}
void Quiz(Container& c, M) { c.Install<::Quiz::Runtime::QuizInstaller<float>>(); }
void QuizForLanguage(Container& c, M) {
  // This rule needs nothing from the container, so its factory takes no context, unlike the one in
  // QuizForLevel.
  c.Bind<QuizAvailableForLanguageDelegate>()
      .FromMethod([] { return std::make_shared<QuizAvailableForLanguageDelegate>(MakeQuizAvailableForLanguage()); })
      .AsSingle()
      .NonLazy();
}
void QuizForLevel(Container& c, M) {
  c.Bind<QuizAvailableForLevelDelegate>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // The configuration service is resolved once, when the single delegate is built, and
        // handed to the rule.
        return std::make_shared<QuizAvailableForLevelDelegate>(
            MakeQuizAvailableForLevel(context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>()));
      })
      .AsSingle()
      .NonLazy();
}
// Inside a function of the same name, Currencies:: still means the namespace, because a name
// before :: ignores functions. The same holds for DailyReward below.
void Currencies(Container& c, M) { c.Install<Currencies::CurrenciesGameInstaller>(); }
void DailyReward(Container& c, M) { c.Install<DailyReward::GameDailyRewardInstaller>(); }

}  // namespace SampleGame::Scripts::Game::Installers::Rows
