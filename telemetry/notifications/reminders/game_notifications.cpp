/*
 * Instantiates the shared reminder bindings with the game's table, which supplies the ids, popup
 * kind and permission reasons.
 */
#include "telemetry/notifications/reminders/game_notifications.h"

namespace Lettora::Scripts::Runtime::Notifications {

void GameNotificationsInstaller::InstallBindings(engine::di::Container& container) {
  ::Common::Notifications::Reminders::InstallRemindersOf<GameReminderTable>(container);
}

}  // namespace Lettora::Scripts::Runtime::Notifications
