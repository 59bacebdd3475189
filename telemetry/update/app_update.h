#pragma once
/// The app update check: the maker's version file says which installed
/// versions must update (below the minimum) and which should (below the
/// target); the store says what it offers and runs a mandatory (immediate) or
/// a recommended (flexible) update. With no version address set the
/// thresholds are (0, 0): every installed version is up to date.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"

namespace engine::sdk {
class IAppUpdate;
struct AppUpdateInfo;
}  // namespace engine::sdk
namespace Brovik::Common::Net::Http::Services {
class IHttpService;
}

namespace Brovik::AppUpdate {

/// A set of flags: a priority (4, 8 or 16) combined with Error or DownloadComplete.
namespace UpdateType {
inline constexpr int None = 0;
inline constexpr int Error = 2;
inline constexpr int NoUpdateAvailable = 4;
inline constexpr int MinimumUpdateAvailable = 8;
inline constexpr int TargetUpdateAvailable = 16;
inline constexpr int DownloadComplete = 32;
}  // namespace UpdateType

enum class AppUpdateError : int {
  NoError = 0,
  NoErrorPartiallyAllowed = 1,
  ErrorUnknown = 2,
  ErrorApiNotAvailable = 3,
  ErrorInvalidRequest = 4,
  ErrorUpdateUnavailable = 5,
  ErrorUpdateNotAllowed = 6,
  ErrorDownloadNotPresent = 7,
  ErrorUpdateInProgress = 8,
  ErrorInternalError = 9,
  ErrorUserCanceled = 10,
  ErrorUpdateFailed = 11,
  ErrorStoreNotFound = 12,
  ErrorAppNotOwned = 13,
};
std::string_view ToString(AppUpdateError error);
/// The store's code as an error; out_of_range ("code") outside 0 to 13.
AppUpdateError Convert(int code);

struct UpdateResponse {
  int Type = UpdateType::None;
  AppUpdateError ErrorCode = AppUpdateError::NoError;
  bool operator==(const UpdateResponse&) const = default;
};

struct VersionCodes {
  int minimumVersionCode = 0;
  int targetVersionCode = 0;
  bool operator==(const VersionCodes&) const = default;
};

namespace AppUpdateHelper {
/// Line 1 and the optional line 2 as decimal integers, the smaller the
/// minimum; none when a line is not a number.
std::optional<VersionCodes> ParseVersionFile(std::string_view body);
int GetPriority(int availableVersionCode, int currentVersionCode, int minimumVersionCode, int targetVersionCode);
}  // namespace AppUpdateHelper

class IAppUpdateController {
 public:
  virtual ~IAppUpdateController() = default;
  virtual engine::tasks::Task<UpdateResponse> AppUpdateCheck() = 0;
  virtual void Dispose() = 0;
};

/// Main thread only: the store's answers and the version file are awaited on the frame loop.
class AppUpdateController final : public IAppUpdateController {
 public:
  /// `versionUrl` is the version file's full address; empty: none.
  AppUpdateController(std::shared_ptr<engine::sdk::IAppUpdate> store,
                      std::shared_ptr<Common::Net::Http::Services::IHttpService> http, std::string versionUrl);
  engine::tasks::Task<UpdateResponse> AppUpdateCheck() override;
  void Dispose() override { source_.Cancel(); }
  bool WaitingForFlexibleUpdateInstall() const { return waitingForFlexibleUpdateInstall_; }

 private:
  engine::tasks::Task<VersionCodes> GetVersionCodePreferencesForProject(engine::tasks::CancellationToken token);
  engine::tasks::Task<UpdateResponse> TryUpdate(const engine::sdk::AppUpdateInfo& info, int priority);
  engine::tasks::Task<UpdateResponse> TryImmediateUpdate(const engine::sdk::AppUpdateInfo& info, int priority);
  engine::tasks::Task<UpdateResponse> TryFlexibleUpdate(const engine::sdk::AppUpdateInfo& info, int priority);

  std::shared_ptr<engine::sdk::IAppUpdate> store_;
  std::shared_ptr<Common::Net::Http::Services::IHttpService> http_;
  std::string versionUrl_;
  engine::tasks::CancellationTokenSource source_;
  bool waitingForFlexibleUpdateInstall_ = false;
};

}  // namespace Brovik::AppUpdate
