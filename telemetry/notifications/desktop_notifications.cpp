/*
 * Pending notifications wait in a map keyed by id, and a callback in the Update phase hands the
 * due ones to a poster. Once shown, a notification is known only to the poster, so cancelling an
 * id has to go to both places. The poster is handed in from outside, which lets the same schedule
 * drive the real desktop or a recorder.
 */
#include "telemetry/notifications/desktop_notifications.h"

#include <utility>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"

namespace Common::Notifications {

void RecordingNotificationPoster::Show(int id, const std::string& title, const std::string& text) {
  ++showCount_;
  // Showing an id again drops its earlier entry first, so an id appears at most once and moves to
  // the newest end.
  Close(id);
  shown_.push_back({id, title, text});
  if (shown_.size() > kKept) shown_.pop_front();
}

void RecordingNotificationPoster::Close(int id) {
  std::erase_if(shown_, [id](const Shown& s) { return s.id == id; });
}

std::shared_ptr<IDesktopNotificationPoster> MakeDesktopPoster(const std::string& applicationName) {
  if (auto poster = MakeLibnotifyPoster(applicationName)) return poster;
  engine::core::Log::Info("no notification daemon answers: local notifications are recorded, not shown",
                          "[Notifications] ");
  return std::make_shared<RecordingNotificationPoster>();
}

DesktopLocalNotifications::DesktopLocalNotifications(engine::core::FrameLoop& loop, engine::core::Clocks& clocks,
                                                     std::shared_ptr<IDesktopNotificationPoster> poster)
    : clocks_(&clocks), poster_(std::move(poster)) {
  tick_ = loop.Add(engine::core::Phase::Update, [this] { ShowDue(); });
}

std::optional<engine::sdk::NotificationChannel> DesktopLocalNotifications::Channel(std::string_view id) const {
  const auto it = channels_.find(id);
  if (it == channels_.end()) return std::nullopt;
  return it->second;
}

void DesktopLocalNotifications::RegisterChannel(const engine::sdk::NotificationChannel& channel) {
  // The first registration of an id wins; a later one with other settings is ignored.
  channels_.try_emplace(channel.id, channel);
}

void DesktopLocalNotifications::Schedule(const engine::sdk::ScheduledNotification& notification) {
  // Replacing a pending id does not grow the map, so it is accepted even when the map is full.
  if (pending_.size() >= kMaxScheduled && !pending_.contains(notification.id)) {
    if (!std::exchange(refusalLogged_, true))
      engine::core::Log::Warning("too many pending local notifications: later ones are refused", "[Notifications] ");
    return;
  }
  pending_.insert_or_assign(notification.id, notification);
}

void DesktopLocalNotifications::Cancel(int id) {
  pending_.erase(id);
  poster_->Close(id);
}

void DesktopLocalNotifications::ShowDue() {
  if (pending_.empty()) return;
  const auto now = engine::core::DateTime::Now(*clocks_);
  for (auto it = pending_.begin(); it != pending_.end();) {
    // A fire time equal to now counts as due.
    if (it->second.fireTime > now) {
      ++it;
      continue;
    }
    // Out of the map before showing, so a poster that calls back finds it gone.
    const engine::sdk::ScheduledNotification due = std::move(it->second);
    it = pending_.erase(it);
    poster_->Show(due.id, due.title, due.text);
  }
}

}  // namespace Common::Notifications
