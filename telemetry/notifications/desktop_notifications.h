#pragma once
/// Local notifications on the desktop: scheduled in the running game and
/// shown at their time through a poster, libnotify when a notification daemon
/// answers, otherwise a bounded recorder (said once in the log). What is due
/// while the game is not running is never shown: nothing outlives the process.
/// The desktop grants the permission; channels are kept but change nothing.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/sdk/local_notifications.h"

namespace engine::core {
class Clocks;
}

namespace Common::Notifications {

/// Shows a notification now; the seam between the schedule and the desktop.
class IDesktopNotificationPoster {
 public:
  virtual ~IDesktopNotificationPoster() = default;
  virtual void Show(int id, const std::string& title, const std::string& text) = 0;
  /// Removes a shown notification; an id not shown does nothing.
  virtual void Close(int id) = 0;
  virtual void CloseAll() = 0;
};

/// Keeps the last kKept notifications it was asked to show.
class RecordingNotificationPoster final : public IDesktopNotificationPoster {
 public:
  static constexpr size_t kKept = 64;
  struct Shown {
    int id = 0;
    std::string title;
    std::string text;
    bool operator==(const Shown&) const = default;
  };
  void Show(int id, const std::string& title, const std::string& text) override;
  void Close(int id) override;
  void CloseAll() override { shown_.clear(); }

  /// The kept ones still shown, oldest first.
  const std::deque<Shown>& ShownNow() const { return shown_; }
  /// Every Show so far, kept or not.
  size_t ShowCount() const { return showCount_; }

 private:
  std::deque<Shown> shown_;
  size_t showCount_ = 0;
};

/// libnotify under the application's name, or null when no notification
/// daemon answers on the session bus (none is looked for without a bus, so
/// a headless run starts none).
std::shared_ptr<IDesktopNotificationPoster> MakeLibnotifyPoster(const std::string& applicationName);
/// libnotify when it answers, else a recorder, with one log line saying so.
std::shared_ptr<IDesktopNotificationPoster> MakeDesktopPoster(const std::string& applicationName);

class DesktopLocalNotifications final : public engine::sdk::ILocalNotifications {
 public:
  /// More pending notifications than this are refused (logged once).
  static constexpr size_t kMaxScheduled = 256;

  DesktopLocalNotifications(engine::core::FrameLoop& loop, engine::core::Clocks& clocks,
                            std::shared_ptr<IDesktopNotificationPoster> poster);

  engine::sdk::NotificationPermission Permission() const override {
    return engine::sdk::NotificationPermission::Allowed;
  }
  void RequestPermission() override {}
  std::optional<engine::sdk::NotificationChannel> Channel(std::string_view id) const override;
  void RegisterChannel(const engine::sdk::NotificationChannel& channel) override;
  void Schedule(const engine::sdk::ScheduledNotification& notification) override;
  void Cancel(int id) override;
  void ClearShown() override { poster_->CloseAll(); }

  /// Pending, by id.
  const std::map<int, engine::sdk::ScheduledNotification>& Pending() const { return pending_; }

 private:
  void ShowDue();

  engine::core::Clocks* clocks_;
  std::shared_ptr<IDesktopNotificationPoster> poster_;
  std::map<std::string, engine::sdk::NotificationChannel, std::less<>> channels_;
  std::map<int, engine::sdk::ScheduledNotification> pending_;
  bool refusalLogged_ = false;
  engine::core::FrameCallbackHandle tick_;
};

}  // namespace Common::Notifications
