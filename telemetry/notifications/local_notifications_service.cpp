/*
 * Turns a feature's request for a delay into a fire time on the local clock and passes it to the
 * platform's notifications. A send goes through the permission check, the choice of channel, the
 * clamping of the delay and the shift out of the quiet period, in that order. The service keeps
 * only the quiet period itself; permission, channels and schedule are read from or written to the
 * platform on each call, so a changed permission takes effect at the next send.
 */
#include "telemetry/notifications/local_notifications_service.h"

#include <algorithm>

#include "engine/core/clocks.h"
#include "engine/core/date_format.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/sdk/local_notifications.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"

namespace Common::Notifications {

namespace {

constexpr int64_t kHourMs = 3600 * 1000;
constexpr int64_t kDayMs = 24 * kHourMs;

std::string Bool(bool value) { return value ? "True" : "False"; }

// Keeps running until the platform leaves the pending state, also after
// whoever asked is gone; the answer reaches the next send through Permission().
engine::tasks::Task<void> RequestPermission(std::shared_ptr<engine::sdk::ILocalNotifications> platform,
                                            engine::tasks::CancellationToken token) {
  // The request comes before the first poll, so the loop sees the state that the request led to.
  // If that is already an answer, the task ends without waiting a frame. Cancelling the token ends
  // the polling but does not withdraw the request.
  platform->RequestPermission();
  while (platform->Permission() == engine::sdk::NotificationPermission::RequestPending &&
         !token.IsCancellationRequested())
    co_await engine::tasks::NextFrame(token);
}

}  // namespace

NotificationAction::NotificationAction(std::string identifier, std::string title, std::string handlerObjectName)
    : Identifier(std::move(identifier)), Title(std::move(title)), HandlerObjectName(std::move(handlerObjectName)) {
  if (!HandlerObjectName.empty()) HandlerMethod = "OnNotificationAction";
}

std::string LocalNotification::ToString() const {
  // The 8-bit channels are widened to integers and so print as numbers: the default colour reads
  // RGBA(255, 0, 255, 255).
  const std::string color = "RGBA(" + std::to_string(BgColor.r) + ", " + std::to_string(BgColor.g) + ", " +
                            std::to_string(BgColor.b) + ", " + std::to_string(BgColor.a) + ")";
  return "Id: " + std::to_string(Id) + ", Delay: " + std::to_string(Delay.count()) + " ms, Title: " + Title +
         ", Message: " + Message + ", BgColor: " + color + ", Sound: " + Bool(Sound) + ", Vibrate: " + Bool(Vibrate) +
         ", Lights: " + Bool(Lights) + ", BigIcon: " + BigIcon + ", SoundName: " + SoundName + ", Channel: " + Channel +
         ", NotificationActions: " + std::to_string(NotificationActions.size());
}

std::string NotificationsStatus::ToString() const {
  return "NotificationsStatus. FeatureAvailable : " + Bool(FeatureAvailable) +
         ", NotificationsEnabled : " + Bool(NotificationsEnabled);
}

void NotificationsLogger::Log(std::string_view message) {
  if (logEnabled) engine::core::Log::Info(message, kTag);
}
void NotificationsLogger::LogWarning(std::string_view message) {
  if (logEnabled) engine::core::Log::Warning(message, kTag);
}
void NotificationsLogger::LogError(std::string_view message) {
  if (logEnabled) engine::core::Log::Warning(message, kTag);
}

// With a period of {0, 8}, a request at 15:00 for 12 hours later falls at 03:00. The period ends
// at 08:00, so the result is 17 hours, counted from now and not from the original fire time.
int64_t GetDelay(int64_t requestedDelayMs, int64_t localNowMs, int offStartHour, int offDuration) {
  if (offStartHour == -1) return requestedDelayMs;
  const int64_t fire = localNowMs + requestedDelayMs;
  // Midnight of the fire time's day. The remainder is taken twice because it is negative for times
  // before 1970, and the day would then be rounded up instead of down.
  const int64_t day = fire - ((fire % kDayMs) + kDayMs) % kDayMs;
  const int64_t offStart = day + offStartHour * kHourMs;
  const int64_t offEnd = offStart + offDuration * kHourMs;
  // The start belongs to the period and the end does not, so what is already due at the end stays
  // put, and a duration of 0 matches nothing.
  if (offStart <= fire && fire < offEnd) return offEnd - localNowMs;
  return requestedDelayMs;
}

int LocalNotificationsAndroidService::SendNotification(const LocalNotification& notification) {
  return SendNotification2(notification.Id, notification.Delay.count(), notification.Title, notification.Message);
}

std::string LocalNotificationsAndroidService::PostingChannel() {
  // A channel that comes back with an empty id is treated as missing.
  if (auto channel = platform->Channel(kDefaultChannel); channel && !channel->id.empty()) return channel->id;
  platform->RegisterChannel({std::string(kFallbackChannel), "Default Channel", "Generic notifications",
                             engine::sdk::NotificationImportance::Default});
  return std::string(kFallbackChannel);
}

int LocalNotificationsAndroidService::SendNotification2(int id, int64_t delayMs, const std::string& title,
                                                        const std::string& message) {
  // Checked before the channel is chosen, so a send without permission registers nothing either.
  if (platform->Permission() != engine::sdk::NotificationPermission::Allowed) return id;
  const std::string channel = PostingChannel();
  // Clamped before anything is added to it: the largest 64-bit delay plus the current time would
  // overflow in GetDelay. A negative delay becomes 0 and means now.
  const int64_t requested = std::clamp<int64_t>(delayMs, 0, kMaxDelayMs);
  // Read once and used both for the shift and for the fire time. Two readings could differ and
  // push a shifted notification past the exact end of the period.
  const int64_t now = clocks->LocalNowMs();
  const int64_t effective = GetDelay(requested, now, notificationsOffStartHour, notificationsOffDuration);
  const auto fireTime = engine::core::DateTime::FromUnixMs(now + effective, engine::core::DateTimeKind::Local);
  if (NotificationsLogger::logEnabled) {
    const std::string prefix = "LocalNotificationsAndroidService::SendNotification2.";
    NotificationsLogger::Log(prefix);
    NotificationsLogger::Log(prefix + " delayMs : " + std::to_string(delayMs));
    NotificationsLogger::Log(prefix + " date : " + engine::core::ToRoundTripString(fireTime, &clocks->TimeZone()));
    NotificationsLogger::Log(prefix + " title : " + title);
    NotificationsLogger::Log(prefix + " message : " + message);
  }
  platform->Schedule({id, channel, title, message, std::string(kSmallIcon), fireTime});
  return id;
}

void LocalNotificationsAndroidService::AskForNotification(engine::tasks::CancellationToken token) {
  // The task is left to run by itself. It holds its own shared pointer to the platform, so it does
  // not depend on this service staying alive.
  RequestPermission(platform, std::move(token)).Forget();
}

void LocalNotificationsAndroidService::CancelNotification(int id) { platform->Cancel(id); }

void LocalNotificationsAndroidService::ClearNotifications() { platform->ClearShown(); }

bool LocalNotificationsAndroidService::MustAskNotification() {
  // A denied permission counts as already asked, and so does a request still pending.
  return platform->Permission() == engine::sdk::NotificationPermission::NotRequested;
}

}  // namespace Common::Notifications
