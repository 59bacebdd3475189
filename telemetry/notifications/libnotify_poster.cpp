// The desktop's notification daemon through libnotify (freedesktop
// notifications over the session bus).
#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "telemetry/notifications/desktop_notifications.h"

namespace Common::Notifications {

namespace {

// Without a session bus GLib would try to start one; a headless run must not.
bool SessionBusReachable() {
  // A variable that is set but empty counts as unset, and the socket under the runtime folder is
  // tried instead.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  // The overload taking an error code makes a failed lookup read as false instead of throwing.
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

class LibnotifyPoster final : public IDesktopNotificationPoster {
 public:
  // Only the references are dropped here; the daemon is not asked to close what is still on
  // screen.
  ~LibnotifyPoster() override {
    for (auto& [id, shown] : shown_) g_object_unref(shown);
  }

  void Show(int id, const std::string& title, const std::string& text) override {
    // The map owns one reference per id. Overwriting an entry without closing it would leak that
    // reference and leave the old notification with no way to close it.
    Close(id);
    NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    // A notification that fails to show never enters the map, so its reference is released here.
    if (!notify_notification_show(notification, &error)) {
      engine::core::Log::Warning(std::string("a notification was not shown: ") + (error ? error->message : "no reason"),
                                 "[Notifications] ");
      if (error) g_error_free(error);
      g_object_unref(notification);
      return;
    }
    shown_[id] = notification;
  }

  void Close(int id) override {
    const auto it = shown_.find(id);
    if (it == shown_.end()) return;
    // With no error requested, a failed close is ignored and the entry is dropped all the same.
    notify_notification_close(it->second, nullptr);
    g_object_unref(it->second);
    shown_.erase(it);
  }

  void CloseAll() override {
    while (!shown_.empty()) Close(shown_.begin()->first);
  }

 private:
  std::map<int, NotifyNotification*> shown_;
};

}  // namespace

std::shared_ptr<IDesktopNotificationPoster> MakeLibnotifyPoster(const std::string& applicationName) {
  if (!SessionBusReachable()) return nullptr;
  if (!notify_is_initted() && !notify_init(applicationName.c_str())) return nullptr;
  char* name = nullptr;
  // A successful init does not prove that a daemon is running, so one is asked for its details.
  // The returned name is an allocated string that the caller must free.
  if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) return nullptr;
  g_free(name);
  return std::make_shared<LibnotifyPoster>();
}

}  // namespace Common::Notifications
