/*
 * Merges two triggers, loading completion and regained focus, into one stream that clears the
 * shown notifications, and binds a single service whose platform is chosen inside its factory, not
 * at binding time.
 */
#include "telemetry/notifications/notifications_installer.h"

#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "telemetry/notifications/desktop_notifications.h"

namespace Common::Notifications {

void ClearLocalNotificationController::InitializeController() {
  auto regained = focus->FocusChanged() | engine::rx::Where([](bool hasFocus) { return hasFocus; }) |
                  engine::rx::Select([](bool) { return engine::rx::Unit{}; });
  engine::rx::Merge(loadingCompleted->AsObservable(), regained)
      .Subscribe([this](const engine::rx::Unit&) {
        // The status is read when a trigger fires and is not subscribed to, so turning the switch
        // on later clears nothing until the next focus return or loading completion.
        const auto status = notificationsController->NotificationsStatus().Value();
        if (status.FeatureAvailable && status.NotificationsEnabled) service->ClearNotifications();
      })
      .AddTo(Disposable);
}

void BindLocalNotificationsService(engine::di::Container& container, const std::string& applicationName) {
  // The name is captured by copy because the factory can run after the caller's string is gone.
  container.BindInterfacesAndSelfTo<LocalNotificationsAndroidService>()
      .FromMethod([applicationName](const engine::di::InjectContext& context) {
        auto& c = context.GetContainer();
        auto clocks = c.Resolve<engine::core::Clocks>();
        std::shared_ptr<engine::sdk::ILocalNotifications> platform = c.TryResolve<engine::sdk::ILocalNotifications>();
        if (!platform)
          platform = std::make_shared<DesktopLocalNotifications>(*c.Resolve<engine::core::FrameLoop>(), *clocks,
                                                                 MakeDesktopPoster(applicationName));
        return std::make_shared<LocalNotificationsAndroidService>(platform, clocks);
      })
      .AsSingle();
}

}  // namespace Common::Notifications
