#pragma once
/// The sample's reminders: six local notifications, from 12 hours to 10 days
/// ahead, set each time the player leaves the game and withdrawn each time the
/// player comes back, only for a player who has collected a daily reward and
/// keeps the reminders switch on.
///
///   focus lost, status {true, true}    -> ids 1..6 at their six configured delays,
///                                         the six text pairs dealt in a shuffled order
///   loading completed, focus back      -> ids 1..6 cancelled (7, the daily reward's, left)
///   the switch turned off              -> ids 1..6 cancelled
///   the first daily reward's popup closed, or the options switch while the permission
///   is not granted                     -> a reason to ask for the permission
///
/// The options' switch shows only once the feature is available. The
/// controllers are the shared reminders' over the sample's table.

#include <array>
#include <cstdint>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "sample/features/daily_reward/sample_daily_reward.h"
#include "sample/menus/popup_type.h"
#include "telemetry/notifications/reminders/reminder_notifications.h"

namespace SampleGame::Scripts::Notifications {

using ::Common::Notifications::ILocalNotificationsService;
using ::Common::Notifications::INotificationsController;
using ::Common::Notifications::NotificationsStatus;

enum class NotificationType : int32_t {
  None = 0,
  ReminderLevel1 = 1,
  ReminderLevel2 = 2,
  ReminderLevel3 = 3,
  ReminderLevel4 = 4,
  ReminderLevel5 = 5,
  ReminderLevel6 = 6,
  DailyRewardAvailable = 7
};
enum class AskForNotificationsReasons : int32_t { AfterFirstDailyReward = 1, NotificationButtonClick = 2 };

/// The sample's table: six reminders; the switch sits in the options menu, and
/// the permission is asked when the daily reward's own popup closes, however.
struct SampleReminderTable {
  static constexpr std::array<NotificationType, 6> kReminders{
      NotificationType::ReminderLevel1, NotificationType::ReminderLevel2, NotificationType::ReminderLevel3,
      NotificationType::ReminderLevel4, NotificationType::ReminderLevel5, NotificationType::ReminderLevel6};
  static constexpr engine::di::FixedString kToggleRoot{"OptionsMenu/ToggleDailyRewardNotificationsButtonRoot"};
  using PopupKind = Popups::Entities::PopupType;
  static constexpr PopupKind kAskPopup = PopupKind::DailyReward;
  static constexpr bool kAskOnlyOnAccept = false;
  using Reasons = AskForNotificationsReasons;
  using DailyRewardCount = DailyReward::SaveDailyRewardCountController;
  using DailyRewardStatus = DailyReward::DailyRewardStatusController;
};

// The controllers are the shared reminders' over this table; the two a test drives are named here.
using ReminderNotificationsToCancelController =
    ::Common::Notifications::Reminders::ReminderNotificationsToCancelControllerOf<SampleReminderTable>;
using ReminderNotificationsToSendController =
    ::Common::Notifications::Reminders::ReminderNotificationsToSendControllerOf<SampleReminderTable>;

class GameNotificationsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Notifications
