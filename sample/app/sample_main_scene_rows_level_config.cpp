/*
 * Installs two shared installers with the sample's own level and category types as template
 * arguments.
 */
#include "sample/app/sample_main_scene_rows.h"
#include "sample/root/sample_level_data.h"

#include "meta/progress/additional_save_data_stream.h"
#include "platform/config/game_configuration_loading.h"
#include "platform/localisation/available_game_languages.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

void LevelConfiguration(Container& c, M) {
  c.Install<Common::LevelConfig::GameConfigurationInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData>>();
}
void AdditionalSaves(Container& c, M) {
  // Keep the level type the same as in the other rows: a template over another type is a different
  // binding.
  c.Install<Lettora::Scripts::Runtime::User::SampleGameUserInstaller<Levels::LevelConfigData, float>>();
}

}  // namespace SampleGame::Scripts::Game::Installers::Rows
