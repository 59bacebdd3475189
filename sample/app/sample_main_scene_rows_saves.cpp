/*
 * Installs the player's saves over the sample's level and category types, with the same four
 * template arguments as the menu flow row.
 */
#include "sample/app/sample_main_scene_rows.h"
#include "sample/root/sample_level_data.h"

#include "shared/save_streams/user_installer.h"
#include "platform/localisation/available_game_languages.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

void PlayerSaves(Container& c, M) {
  c.Install<::User::UserInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>>();
}

}  // namespace SampleGame::Scripts::Game::Installers::Rows
