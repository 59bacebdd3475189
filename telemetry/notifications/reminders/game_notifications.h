#pragma once
/// The game's notifications: when they are allowed (a first daily reward
/// collected and the player's switch on), the seven reminders scheduled each
/// time the player leaves and cancelled when the player comes back (or turns
/// the switch off), the switch shown only once the feature is available, and
/// the moments to ask for the permission.
///
///   focus lost, status {true, true} -> ids 1..6 and 8 at 12 h, 1, 2, 3, 7, 10, 14 days,
///                                      seven different text pairs in a shuffled order
///   loading completed / focus back  -> ids 1..6 and 8 cancelled (7, 9, 10 left alone)
///   switch turned off               -> ids 1..6 and 8 cancelled

#include <array>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "meta/rewards/daily_reward_contracts.h"
#include "shared/popups/popup_type.h"
#include "telemetry/notifications/local_notifications.h"
#include "telemetry/notifications/reminders/reminder_notifications.h"

namespace Lettora::Scripts::Runtime::Notifications {

using ::Common::Notifications::ILocalNotificationsService;
using ::Common::Notifications::INotificationsController;
using ::Common::Notifications::NotificationsStatus;

/// The game's reminders: seven, the seventh under id 8 (7 is the daily
/// reward's); the permission is asked once its own popup is accepted.
struct GameReminderTable {
  static constexpr std::array<NotificationType, 7> kReminders{
      NotificationType::ReminderLevel1, NotificationType::ReminderLevel2, NotificationType::ReminderLevel3,
      NotificationType::ReminderLevel4, NotificationType::ReminderLevel5, NotificationType::ReminderLevel6,
      NotificationType::ReminderLevel7};
  static constexpr engine::di::FixedString kToggleRoot{"PauseMenu/ToggleDailyRewardNotificationsButtonRoot"};
  using PopupKind = Popups::PopupType;
  static constexpr PopupKind kAskPopup = PopupKind::DailyRewardAskNotifications;
  static constexpr bool kAskOnlyOnAccept = true;
  using Reasons = AskForNotificationsReasons;
  using DailyRewardCount = DailyReward::IDailyRewardCountController;
  using DailyRewardStatus = DailyReward::IDailyRewardStatusController;
};

using NotificationsController = ::Common::Notifications::Reminders::NotificationsControllerOf<GameReminderTable>;
using ::Common::Notifications::Reminders::NotificationsDebugController;
using NotificationToggleController = ::Common::Notifications::Reminders::NotificationToggleControllerOf<GameReminderTable>;
using ReminderNotificationsToCancelController =
    ::Common::Notifications::Reminders::ReminderNotificationsToCancelControllerOf<GameReminderTable>;
using ReminderNotificationsToSendController =
    ::Common::Notifications::Reminders::ReminderNotificationsToSendControllerOf<GameReminderTable>;
using AskForNotificationIfNeededStream =
    ::Common::Notifications::Reminders::AskForNotificationIfNeededStreamOf<GameReminderTable>;
using ::Common::Notifications::Reminders::WantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream;
using GamePopupController = ::Popups::IPopupController<Popups::PopupType>;

class GameNotificationsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Notifications
