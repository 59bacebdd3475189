/*
 * Installs the menu transition flow over the sample's level and category types; the level-load
 * stream the telemetry rows ask for is likewise keyed by LevelConfigData and float.
 */
#include "sample/app/sample_main_scene_rows.h"

#include "engine/sdk/performance_monitoring.h"
#include "platform/net/internet_available_controller.h"
#include "sample/root/sample_level_data.h"
#include "ui/flow/installer/transition_installer.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

void MenuStateMachine(Container& c, M) {
  c.Install<::Transitions::TransitionInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>>();
}

}  // namespace SampleGame::Scripts::Game::Installers::Rows
