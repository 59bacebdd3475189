/*
 * Ties one reminder to two signals, the end of loading and the change of focus: losing focus may
 * schedule it, regaining focus cancels it, and both use the same id.
 */
#include "meta/daily_reward/daily_reward_notifications.h"

#include "engine/rx/first.h"

namespace Lettora::Scripts::Runtime::DailyReward {

void DailyRewardNotificationController::InitializeController() {
  Disposable.Add((loadingCompleted->AsObservable() | engine::rx::First()).Subscribe([this](engine::rx::Unit) {
    loaded = true;
    notifications->Cancel(kNotificationId);
  }));
  Disposable.Add(focus->Subscribe([this](const Common::Application::ApplicationFocus& change) {
    // Focus changes before loading completes are ignored, so availability is not asked for until
    // then.
    if (!loaded) return;
    if (change.AppHasFocus) {
      notifications->Cancel(kNotificationId);
    } else {
      ScheduleIfSpinTaken();
    }
  }));
}

void DailyRewardNotificationController::ScheduleIfSpinTaken() {
  if (!notifications->NotificationsEnabled() || available->FreeSpinAvailable()) return;
  const engine::core::DateTime next = available->NextAvailableDailyTime();
  // Ticks divided by ticks per second give seconds: a spin due at 17:00 and a clock at 10:00 give
  // 25200.
  const double delay = static_cast<double>(next.Ticks() - engine::core::DateTime::UtcNow(*clocks).Ticks()) / engine::core::kTicksPerSecond;
  notifications->Schedule(kNotificationId, delay, localization->Get("Daily_Reward_Notification_Available_Title"),
                          localization->Get("Daily_Reward_Notification_Available_Text"));
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
