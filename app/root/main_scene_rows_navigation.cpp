#include "app/navigation/leave_level_stream.h"
#include "app/navigation/lettora_transition_installer.h"
#include "app/root/main_scene_rows.h"
#include "engine/sdk/performance_monitoring.h"
#include "shared/levels/level_config_data.h"
#include "platform/net/internet_available_controller.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void NavigationIntents(Container& c, M) {
  c.Install<Transitions::LettoraTransitionInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>>();
}
void InGameMenu(Container& c, M) { c.Install<InGame::InGameMenuInstaller<Levels::LevelConfigData>>(); }

}  // namespace Lettora::Scripts::Runtime::Root::Rows
