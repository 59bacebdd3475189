/*
 * Holds the reminder code that needs no game table: focus and reward filters, builders of numbered
 * config and text keys, a status logger and a silent stream.
 */
#include "telemetry/notifications/reminders/reminder_notifications.h"

#include "engine/rx/basic_sources.h"
#include "meta/rewards/daily_reward_contracts.h"

namespace Common::Notifications::Reminders {

namespace detail {

// With gained true it emits on each return, with false on each exit; the flag is captured by value
// because the stream outlives the call.
engine::rx::Observable<engine::rx::Unit> FocusMoments(const engine::sdk::ApplicationFocusEvents& focus, bool gained) {
  return focus.FocusChanged() | engine::rx::Where([gained](bool hasFocus) { return hasFocus == gained; }) |
         ToUnit<bool>();
}

// A missing key counts as the first reward, like a stored 0 or 1; a stored 2 gives false.
bool AtFirstDailyReward(const engine::io::IPreferences& preferences) {
  const std::string_view count = ::Lettora::Scripts::Runtime::DailyReward::IDailyRewardCountController::ConsumedCountKey;
  return !preferences.HasKey(count) || preferences.GetInt(count) <= 1;
}

std::string DelayKey(std::size_t n) { return "notification_reminder_delay_minutes_" + std::to_string(n); }
std::string TitleKey(std::size_t n) { return "Notifications_Reminder_Title_" + std::to_string(n); }
std::string BodyKey(std::size_t n) { return "Notifications_Reminder_" + std::to_string(n); }

}  // namespace detail

void NotificationsDebugController::InitializeController() {
  notificationsController->NotificationsStatus()
      .AsObservable()
      .Subscribe([](const NotificationsStatus& status) {
        NotificationsLogger::Log("Nofications status : " + status.ToString());
      })
      .AddTo(Disposable);
}

engine::rx::Observable<engine::rx::Unit> WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream::Describe() {
  // Neither emits nor completes, so subscribers are simply never called.
  return engine::rx::Never<engine::rx::Unit>();
}

}  // namespace Common::Notifications::Reminders
