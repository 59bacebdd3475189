#include "sample/app/sample_main_scene_rows.h"
#include "sample/menus/transition_installer.h"

#include "engine/sdk/performance_monitoring.h"
#include "platform/net/internet_available_controller.h"
#include "sample/root/sample_level_data.h"
#include "sample/transitions/sample_transition_stand_ins.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

// The using directive stays inside the function, so the Levels names do not spread through Rows.
void MenuIntents(Container& c, M) {
  using namespace Levels;
  c.Install<Transitions::Installers::SampleGameTransitionInstaller<LevelConfigData, CategoryConfigurationData, float, float>>();
  c.Install<Transitions::SampleTransitionStandInsInstaller<LevelConfigData>>();
}

}  // namespace SampleGame::Scripts::Game::Installers::Rows
