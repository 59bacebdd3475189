#pragma once
/// The game's one local-notification service and the contracts around it:
/// what a feature sends (LocalNotification) under an id of NotificationType,
/// cancels by id, and the status and permission-reason streams the game
/// supplies. The daily reward and the leaderboards send through it too.
///
///   SendNotification({7, 20h, title, body}) -> posted at now + 20 h (moved out
///                                              of the quiet period), id 7 back
///   CancelNotification(7)                   -> not posted
///   no permission                           -> nothing scheduled, id still back

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "engine/rx/types.h"
#include "engine/tasks/cancellation.h"
#include "foundations/streams/observable_contract.h"

namespace Common::Notifications {

/// An action button; carried for other platforms, never created by the game.
struct NotificationAction {
  std::string Identifier;
  std::string Title;
  std::string Icon;
  bool Foreground = true;
  std::string HandlerObjectName;
  /// "OnNotificationAction" when a handler object is named, else empty.
  std::string HandlerMethod;

  NotificationAction(std::string identifier, std::string title, std::string handlerObjectName);
};

struct NotificationColor {
  uint8_t r = 255, g = 0, b = 255, a = 255;
  bool operator==(const NotificationColor&) const = default;
};

/// Only Id, Delay, Title and Message reach the platform; the rest is carried
/// for other platforms.
struct LocalNotification {
  int Id = 0;
  std::chrono::milliseconds Delay{0};
  std::string Title;
  std::string Message;
  NotificationColor BgColor{};
  bool Sound = false;
  bool Vibrate = true;
  bool Lights = false;
  std::string BigIcon;
  std::string SoundName;
  std::string Channel = "default";
  std::vector<NotificationAction> NotificationActions;

  LocalNotification(int id, std::chrono::milliseconds delay, std::string title, std::string message)
      : Id(id), Delay(delay), Title(std::move(title)), Message(std::move(message)) {}

  /// "Id: {0}, Delay: {1}, Title: {2}, ..., NotificationActions: {11}".
  std::string ToString() const;
};

struct NotificationsStatus {
  bool FeatureAvailable = false;
  bool NotificationsEnabled = false;
  bool operator==(const NotificationsStatus&) const = default;
  /// "NotificationsStatus. FeatureAvailable : {0}, NotificationsEnabled : {1}".
  std::string ToString() const;
};

class ILocalNotificationsService {
 public:
  virtual ~ILocalNotificationsService() = default;
  /// The nightly quiet period: a notification due inside [start, start +
  /// duration) hours of its own day is posted at its end. -1: none.
  virtual void SetNotificationsOffTimeSlot(int startHour, int duration) = 0;
  /// Returns the id whether or not anything was scheduled.
  virtual int SendNotification(const LocalNotification& notification) = 0;
  virtual int SendNotification2(int id, int64_t delayMs, const std::string& title, const std::string& message) = 0;
  /// Starts the permission request and returns at once.
  virtual void AskForNotification(engine::tasks::CancellationToken token) = 0;
  virtual void CancelNotification(int id) = 0;
  /// Removes the notifications shown; the scheduled ones stay.
  virtual void ClearNotifications() = 0;
  virtual void CleariOSBadge() = 0;
  /// True exactly while the permission was never requested.
  virtual bool MustAskNotification() = 0;
};

/// The game's status of the feature; replays its current value.
class INotificationsController {
 public:
  virtual ~INotificationsController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<::Common::Notifications::NotificationsStatus>& NotificationsStatus()
      const = 0;
};

/// Moments to ask for the permission if it never was.
template <class TAskForNotificationsReason>
class IAskForNotificationIfNeededStream : public virtual Common::IObservable<TAskForNotificationsReason> {};

/// Requests for the popup that sends the player to the system settings.
class IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream
    : public virtual Common::IObservable<engine::rx::Unit> {};

}  // namespace Common::Notifications

namespace Lettora::Scripts::Runtime::Notifications {

/// The notification ids of the whole game: no two features share one. The
/// seventh reminder is 8 because 7 is the daily reward's.
enum class NotificationType : int32_t {
  None = 0,
  ReminderLevel1 = 1,
  ReminderLevel2 = 2,
  ReminderLevel3 = 3,
  ReminderLevel4 = 4,
  ReminderLevel5 = 5,
  ReminderLevel6 = 6,
  DailyRewardAvailable = 7,
  ReminderLevel7 = 8,
  LeaderboardPeriodStart = 9,
  LeaderboardPeriodResult = 10,
};

/// Why the permission is asked for.
enum class AskForNotificationsReasons : int32_t { AfterFirstDailyReward = 1, NotificationButtonClick = 2 };

}  // namespace Lettora::Scripts::Runtime::Notifications
