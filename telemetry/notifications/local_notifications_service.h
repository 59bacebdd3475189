#pragma once
/// The local-notification service over the platform's notifications: sends
/// go out only with the permission, on the "default" channel when the device
/// has one (else on "channel_id", registered at need), shifted out of the
/// nightly quiet period; the permission request is polled once a frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "telemetry/notifications/local_notifications.h"

namespace engine::core {
class Clocks;
}
namespace engine::sdk {
class ILocalNotifications;
}

namespace Common::Notifications {

/// The library's log lines, under "#Notifications# ", written only while
/// logEnabled is on (nothing turns it on: the switch is for debugging).
struct NotificationsLogger {
  static inline bool logEnabled = false;
  static constexpr std::string_view kTag = "#Notifications# ";
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

/// The delay that moves a notification due inside the quiet period to its
/// end. The window is anchored on the fire time's own date: {22, 10} moves
/// 23:30 to 08:00 the next morning but leaves 03:00 alone.
int64_t GetDelay(int64_t requestedDelayMs, int64_t localNowMs, int offStartHour, int offDuration);

class LocalNotificationsAndroidService final : public ILocalNotificationsService {
 public:
  static constexpr std::string_view kDefaultChannel = "default";
  static constexpr std::string_view kFallbackChannel = "channel_id";
  static constexpr std::string_view kSmallIcon = "pushiconcard_prod";
  /// Longer delays are clamped: a date past the calendar's end cannot be posted.
  static constexpr int64_t kMaxDelayMs = int64_t{100} * 365 * 24 * 3600 * 1000;

  using Inject = engine::di::Deps<engine::sdk::ILocalNotifications, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<ILocalNotificationsService>;
  LocalNotificationsAndroidService(std::shared_ptr<engine::sdk::ILocalNotifications> platform,
                                   std::shared_ptr<engine::core::Clocks> clocks)
      : platform(std::move(platform)), clocks(std::move(clocks)) {}

  void SetNotificationsOffTimeSlot(int startHour, int duration) override {
    notificationsOffStartHour = startHour;
    notificationsOffDuration = duration;
  }
  int SendNotification(const LocalNotification& notification) override;
  int SendNotification2(int id, int64_t delayMs, const std::string& title, const std::string& message) override;
  void AskForNotification(engine::tasks::CancellationToken token) override;
  void CancelNotification(int id) override;
  void ClearNotifications() override;
  void CleariOSBadge() override {}
  bool MustAskNotification() override;

  const std::shared_ptr<engine::sdk::ILocalNotifications>& Platform() const { return platform; }

 private:
  std::string PostingChannel();

  std::shared_ptr<engine::sdk::ILocalNotifications> platform;
  std::shared_ptr<engine::core::Clocks> clocks;
  int notificationsOffStartHour = -1;
  int notificationsOffDuration = -1;
};

}  // namespace Common::Notifications
