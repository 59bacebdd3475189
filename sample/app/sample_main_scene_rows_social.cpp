#include "sample/app/sample_main_scene_rows.h"

#include "sample/features/leaderboard/sample_leaderboard_installer.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

void LeaderboardGameServices(Container& c) {
  c.Install<::SampleGame::Scripts::Runtime::GameServices::Leaderboard::Installers::LeaderboardGameServicesInstaller>();
}

}  // namespace SampleGame::Scripts::Game::Installers::Rows
