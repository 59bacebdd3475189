/*
 * Registers the level configuration and the player profile, both fixed to the same LevelConfigData
 * type, so that what one row binds for that type can be resolved by code built on the other.
 */
#include "app/root/main_scene_rows.h"
#include "shared/levels/level_config_data.h"
#include "meta/progress/level_won_save_data_stream.h"
#include "platform/config/game_configuration_loading.h"
#include "platform/localisation/available_game_languages.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;

void LevelConfiguration(Container& c, M) {
  c.Install<Common::LevelConfig::GameConfigurationInstaller<LevelConfigData, CategoryConfigurationData>>();
}
void PlayerProfile(Container& c, M) { c.Install<User::GameUserInstaller<LevelConfigData, float, float>>(); }

}  // namespace Lettora::Scripts::Runtime::Root::Rows
