/*
 * Registers the player's save data through one installer, typed with the game's level and category
 * configuration.
 */
#include "app/root/main_scene_rows.h"
#include "shared/save_streams/user_installer.h"
#include "shared/levels/level_config_data.h"
#include "platform/localisation/available_game_languages.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void PlayerSaves(Container& c, M) {
  c.Install<::User::UserInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>>();
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
