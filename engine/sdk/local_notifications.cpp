/*
 * Keeps two things side by side: lists and counts of the calls made, and the state those calls
 * would leave on a platform. A refused call is therefore still recorded, and whether Schedule
 * takes effect depends on the permission that an answered request sets.
 */
#include "engine/sdk/local_notifications.h"

namespace engine::sdk {

void RecordingLocalNotifications::RequestPermission() {
  ++requests_;
  // An answered request is not asked again: the platform keeps the answer.
  if (permission_ == NotificationPermission::Allowed || permission_ == NotificationPermission::Denied) return;
  if (permission_ == NotificationPermission::RequestPending) return;
  permission_ = NotificationPermission::RequestPending;
  if (!requestAnswer_) return;
  // The answer is copied at the time of the request, so a later SetRequestAnswer does not alter
  // one already queued.
  answers_.Post([this, answer = *requestAnswer_] { permission_ = answer; });
}

std::optional<NotificationChannel> RecordingLocalNotifications::Channel(std::string_view id) const {
  const auto it = channels_.find(id);
  if (it == channels_.end()) return std::nullopt;
  return it->second;
}

void RecordingLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  registerCalls_.push_back(channel);
  // try_emplace keeps the first registration of an id.
  channels_.try_emplace(channel.id, channel);
}

void RecordingLocalNotifications::Schedule(const ScheduledNotification& notification) {
  scheduleCalls_.push_back(notification);
  if (permission_ != NotificationPermission::Allowed) return;  // the platform drops it
  scheduled_.insert_or_assign(notification.id, notification);
}

void RecordingLocalNotifications::Cancel(int id) {
  cancelCalls_.push_back(id);
  scheduled_.erase(id);
}

}  // namespace engine::sdk
