/*
 * Starts the update check shortly after the scene's controllers and repeats it while the player
 * cancels a mandatory update. The installer builds the whole chain in one factory: store, HTTP
 * service, version address, check controller and the load controller around it. Disposing the load
 * controller also cancels the check it is waiting for.
 */
#include "telemetry/update/app_update_installer.h"

#include <cstdlib>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/web_transport.h"
#include "engine/sdk/app_update.h"
#include "engine/tasks/waits.h"
#include "platform/net/http_service.h"

namespace Lettora::Scripts::Runtime::Update {

using namespace Brovik::AppUpdate;

// The task is detached, so initialisation returns at once; the token is what stops the run later.
void AppUpdateAtLoadController::InitializeController() { Run(Token()).Forget(); }

// The facade is ended with the scene, so no check outlives what it reports to.
void AppUpdateAtLoadController::Dispose() {
  controller_->Dispose();
  AbstractController::Dispose();
}

engine::tasks::Task<void> AppUpdateAtLoadController::Run(engine::tasks::CancellationToken token) {
  co_await engine::tasks::Delay(0.2, token);
  while (!token.IsCancellationRequested()) {
    const UpdateResponse response = co_await controller_->AppUpdateCheck();
    // All three conditions are needed: a cancelled recommended update, or a mandatory one that
    // failed otherwise, is logged below and ends the run.
    if ((response.Type & UpdateType::MinimumUpdateAvailable) && (response.Type & UpdateType::Error) &&
        response.ErrorCode == AppUpdateError::ErrorUserCanceled) {
      engine::core::Log::Error("Cannot cancel a mandatory update, looping");
      continue;
    }
    if (response.Type & UpdateType::Error)
      engine::core::Log::Error("AppUpdateCheck error " + std::string(ToString(response.ErrorCode)));
    co_return;
  }
}

std::string AppUpdateInstaller::VersionUrl(const std::string& host, const std::string& applicationIdentifier) {
  return host.empty() ? std::string() : host + "/" + applicationIdentifier;
}

void AppUpdateInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<AppUpdateAtLoadController>()
      .FromMethod([applicationIdentifier = applicationIdentifier_](const engine::di::InjectContext& context) {
        auto& c = context.GetContainer();
        std::shared_ptr<engine::sdk::IAppUpdate> store = c.TryResolve<engine::sdk::IAppUpdate>();
        // No store on the desktop: its stand-in offers no update.
        if (!store) store = std::make_shared<engine::sdk::RecordingAppUpdate>(*c.Resolve<engine::core::FrameLoop>());
        auto http = c.TryResolve<Brovik::Common::Net::Http::Services::IHttpService>();
        // With neither a service nor a transport this stays null, and the controller then works
        // with thresholds (0, 0).
        if (!http) {
          if (auto transport = c.TryResolve<engine::io::WebTransport>())
            http = std::make_shared<Brovik::Common::Net::Http::Services::HttpService>(transport);
        }
        // getenv returns null for an unset variable; the empty host used instead makes the address
        // empty, so no version file is requested.
        const char* host = std::getenv("VELMORA_UPDATE_VERSIONS_HOST");
        return std::make_shared<AppUpdateAtLoadController>(
            std::make_shared<AppUpdateController>(store, http, VersionUrl(host ? host : "", applicationIdentifier)));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Update
