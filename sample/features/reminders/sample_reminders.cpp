/*
 * Registers the shared reminder controllers in the container, set up by the sample's own table.
 */
#include "sample/features/reminders/sample_reminders.h"

namespace SampleGame::Scripts::Notifications {

void GameNotificationsInstaller::InstallBindings(engine::di::Container& container) {
  ::Common::Notifications::Reminders::InstallRemindersOf<SampleReminderTable>(container);
}

}  // namespace SampleGame::Scripts::Notifications
