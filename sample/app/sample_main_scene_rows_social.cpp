/*
 * Registers the profile, notification, language panel and leaderboard rows, each by running one
 * installer on the container.
 */
#include "sample/app/sample_main_scene_rows.h"

#include "sample/features/leaderboard/sample_leaderboard_installer.h"
#include "sample/features/profile/sample_profile.h"
#include "sample/features/reminders/sample_reminders.h"
#include "sample/menus/languages_panel.h"
#include "telemetry/notifications/notifications_installer.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

void ProfileMenu(Container& c, M) { c.Install<::SampleGame::Scripts::Runtime::Profile::ProfileMenuInstaller>(); }

void LocalNotifications(Container& c, M) {
  // The shared installer is given the sample's own reasons type for asking permission; the
  // sample's own notifications come from the separate row below.
  c.Install<::Common::Notifications::NotificationsInstaller<::SampleGame::Scripts::Notifications::AskForNotificationsReasons>>();
}
void GameNotifications(Container& c, M) { c.Install<::SampleGame::Scripts::Notifications::GameNotificationsInstaller>(); }

// This row and the leaderboard one take the container alone, so their signature differs from the
// other rows and they cannot stand in for them in a table of function pointers.
void LanguagesPanel(Container& c) { c.Install<::SampleGame::Scripts::LanguagesPanel::LanguagesInstaller>(); }

void LeaderboardGameServices(Container& c) {
  c.Install<::SampleGame::Scripts::Runtime::GameServices::Leaderboard::Installers::LeaderboardGameServicesInstaller>();
}

}  // namespace SampleGame::Scripts::Game::Installers::Rows
