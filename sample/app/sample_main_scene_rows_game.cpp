#include "sample/app/sample_main_scene_rows.h"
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
#include "sample/features/currencies/currencies_stand_in.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;

void Game(Container& c, M) { c.Install<GameInstaller<LevelConfigData, float, float>>(); }
void UnlockedContents(Container& c, M) {
  c.Install<Levels::UnlockableContentInstaller<LevelConfigData, CategoryConfigurationData, float, float>>();
}
void MissionLibrary(Container& c, M) {
  c.Install<::Missions::Installers::MissionsInstaller<Scripts::Missions::Entities::MissionLevelConfigurationData>>();
}
void GameMissions(Container& c, M) { c.Install<Scripts::Missions::Installers::GameMissionsInstaller>(); }
void LevelMenu(Container& c, M) {
  c.Install<Levels::LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>>();
}
void ListAnimations(Container& c, M) {
  c.Install<Levels::GameAnimationsInstaller<LevelConfigData, CategoryConfigurationData, float, float>>();
}
void QuizMenu(Container& c, M) { c.Install<Runtime::Quiz::QuizMenuInstaller<LevelConfigData>>(); }
void Quiz(Container& c, M) { c.Install<::Quiz::Runtime::QuizInstaller<float>>(); }
void QuizForLanguage(Container& c, M) {
  c.Bind<QuizAvailableForLanguageDelegate>()
      .FromMethod([] { return std::make_shared<QuizAvailableForLanguageDelegate>(MakeQuizAvailableForLanguage()); })
      .AsSingle()
      .NonLazy();
}
void QuizForLevel(Container& c, M) {
  c.Bind<QuizAvailableForLevelDelegate>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<QuizAvailableForLevelDelegate>(
            MakeQuizAvailableForLevel(context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>()));
      })
      .AsSingle()
      .NonLazy();
}
void Currencies(Container& c, M) { c.Install<Currencies::SampleCurrenciesStandInInstaller>(); }

}  // namespace SampleGame::Scripts::Game::Installers::Rows
