/*
 * Registers the menu transitions, naming the game's level and category types and float for the
 * installer's two remaining type parameters.
 */
#include "app/root/main_scene_rows.h"
#include "engine/sdk/performance_monitoring.h"
#include "shared/levels/level_config_data.h"
#include "platform/net/internet_available_controller.h"
#include "ui/flow/installer/transition_installer.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void MenuStateMachine(Container& c, M) {
  c.Install<::Transitions::TransitionInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>>();
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
