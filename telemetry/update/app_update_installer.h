#pragma once
/// The game's side of the update check: 0.2 s after the controllers start,
/// one check runs beside the start-up chain; a mandatory update the player
/// cancelled is asked for again. The version file's host is the setting
/// "VELMORA_UPDATE_VERSIONS_HOST" ("http://host:port", none by default).

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "telemetry/update/app_update.h"

namespace Lettora::Scripts::Runtime::Update {

class AppUpdateAtLoadController final : public Common::AbstractController {
 public:
  explicit AppUpdateAtLoadController(std::shared_ptr<Brovik::AppUpdate::IAppUpdateController> controller)
      : controller_(std::move(controller)) {}
  void Dispose() override;

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<void> Run(engine::tasks::CancellationToken token);
  std::shared_ptr<Brovik::AppUpdate::IAppUpdateController> controller_;
};

class AppUpdateInstaller final : public engine::di::Installer {
 public:
  static constexpr const char* kApplicationIdentifier = "com.velmora.game";
  /// Each game asks for its own version file, named by its application id.
  explicit AppUpdateInstaller(std::string applicationIdentifier = kApplicationIdentifier)
      : applicationIdentifier_(std::move(applicationIdentifier)) {}
  /// The version file's address for a host: "<host>/<application id>"; empty for no host.
  static std::string VersionUrl(const std::string& host, const std::string& applicationIdentifier = kApplicationIdentifier);
  void InstallBindings(engine::di::Container& container) override;

 private:
  std::string applicationIdentifier_;
};

}  // namespace Lettora::Scripts::Runtime::Update
