#pragma once
/// The notifications library's bindings: the one service, the controller
/// that clears the shown notifications when the player comes back, and the
/// one that turns each reason of the game into a permission request while
/// the permission was never asked for. The platform's notifications are the
/// container's engine::sdk::ILocalNotifications, else the desktop's.
///
///   loading completed, or focus regained, status {true, true} -> ClearNotifications()
///   reason, never asked                                       -> AskForNotification()

#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/sdk/application_focus.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "telemetry/notifications/local_notifications.h"
#include "telemetry/notifications/local_notifications_service.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Common::Notifications {

class ClearLocalNotificationController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Loading::ILoadingCompletedStream, engine::sdk::ApplicationFocusEvents,
                                  ILocalNotificationsService, INotificationsController>;
  ClearLocalNotificationController(std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted,
                                   std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus,
                                   std::shared_ptr<ILocalNotificationsService> service,
                                   std::shared_ptr<INotificationsController> notificationsController)
      : loadingCompleted(std::move(loadingCompleted)),
        focus(std::move(focus)),
        service(std::move(service)),
        notificationsController(std::move(notificationsController)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<INotificationsController> notificationsController;
};

template <class TAskForNotificationsReason>
class AskForNotificationsIfNeededController final : public Common::AbstractController {
 public:
  using Inject =
      engine::di::Deps<ILocalNotificationsService, IAskForNotificationIfNeededStream<TAskForNotificationsReason>>;
  AskForNotificationsIfNeededController(
      std::shared_ptr<ILocalNotificationsService> service,
      std::shared_ptr<IAskForNotificationIfNeededStream<TAskForNotificationsReason>> reasons)
      : service(std::move(service)), reasons(std::move(reasons)) {}

 protected:
  void InitializeController() override {
    reasons
        ->Subscribe([this](const TAskForNotificationsReason&) {
          const bool mustAsk = service->MustAskNotification();
          NotificationsLogger::Log(std::string("AskForNotificationsIfNeededController. mustAsk ? ") +
                                   (mustAsk ? "True" : "False"));
          // No cancellation: a request in progress outlives this controller.
          if (mustAsk) service->AskForNotification(engine::tasks::CancellationToken::None());
        })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<ILocalNotificationsService> service;
  std::shared_ptr<IAskForNotificationIfNeededStream<TAskForNotificationsReason>> reasons;
};

/// The service over the container's engine::sdk::ILocalNotifications, else
/// over the desktop's notifications under `applicationName`.
void BindLocalNotificationsService(engine::di::Container& container, const std::string& applicationName);

template <class TAskForNotificationsReason>
class NotificationsInstaller final : public engine::di::Installer {
 public:
  explicit NotificationsInstaller(std::string applicationName = "Velmora")
      : applicationName(std::move(applicationName)) {}
  void InstallBindings(engine::di::Container& container) override {
    BindLocalNotificationsService(container, applicationName);
    Common::BindingExtensions::BindController<ClearLocalNotificationController>(container);
    Common::BindingExtensions::BindController<AskForNotificationsIfNeededController<TAskForNotificationsReason>>(
        container);
  }

 private:
  std::string applicationName;
};

}  // namespace Common::Notifications
