#pragma once
/// The platform's local notifications: the permission to post and its
/// request, notification channels, notifications scheduled under the
/// caller's id, cancelled by id, and the shown ones cleared. Desktop build:
/// the recording stand-in keeps what is scheduled and posts nothing.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

enum class NotificationPermission { NotRequested, RequestPending, Allowed, Denied };

enum class NotificationImportance { None, Min, Low, Default, High, Max };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool operator==(const NotificationChannel&) const = default;
};

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  /// Local time of posting.
  core::DateTime fireTime;
  bool operator==(const ScheduledNotification&) const = default;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual NotificationPermission Permission() const = 0;
  /// Shows the system prompt where the platform has one. Permission() is
  /// RequestPending from the call until the player answers, never answered
  /// inside the call; callers poll it.
  virtual void RequestPermission() = 0;
  virtual std::optional<NotificationChannel> Channel(std::string_view id) const = 0;
  /// Registering a channel that exists leaves it unchanged.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Replaces a notification of the same id that has not fired yet. Without
  /// the permission the platform drops it.
  virtual void Schedule(const ScheduledNotification& notification) = 0;
  /// An id that is not scheduled does nothing.
  virtual void Cancel(int id) = 0;
  /// Removes the notifications shown in the tray; scheduled ones stay.
  virtual void ClearShown() = 0;
};

/// Keeps channels and the scheduled notifications by id; a request for the
/// permission is answered with SetRequestAnswer (Allowed by default) at the
/// next dispatch, or never. Main thread only.
class RecordingLocalNotifications final : public ILocalNotifications {
 public:
  explicit RecordingLocalNotifications(core::FrameLoop& loop) : answers_(loop) {}

  NotificationPermission Permission() const override { return permission_; }
  void RequestPermission() override;
  std::optional<NotificationChannel> Channel(std::string_view id) const override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const ScheduledNotification& notification) override;
  void Cancel(int id) override;
  void ClearShown() override { ++clears_; }

  void SetPermission(NotificationPermission permission) { permission_ = permission; }
  /// Allowed or Denied; nullopt leaves the request pending for ever.
  void SetRequestAnswer(std::optional<NotificationPermission> answer) { requestAnswer_ = answer; }

  /// What would fire, by id.
  const std::map<int, ScheduledNotification>& Scheduled() const { return scheduled_; }
  /// Every Schedule call, in order.
  const std::vector<ScheduledNotification>& ScheduleCalls() const { return scheduleCalls_; }
  const std::vector<int>& CancelCalls() const { return cancelCalls_; }
  /// Every RegisterChannel call, in order, changed or not.
  const std::vector<NotificationChannel>& RegisterCalls() const { return registerCalls_; }
  size_t PermissionRequests() const { return requests_; }
  size_t ClearCalls() const { return clears_; }

 private:
  MainThreadAnswers answers_;
  NotificationPermission permission_ = NotificationPermission::NotRequested;
  std::optional<NotificationPermission> requestAnswer_ = NotificationPermission::Allowed;
  std::map<std::string, NotificationChannel, std::less<>> channels_;
  std::map<int, ScheduledNotification> scheduled_;
  std::vector<ScheduledNotification> scheduleCalls_;
  std::vector<int> cancelCalls_;
  std::vector<NotificationChannel> registerCalls_;
  size_t requests_ = 0;
  size_t clears_ = 0;
};

}  // namespace engine::sdk
