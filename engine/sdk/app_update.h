#pragma once
/// The store's in-app update: what the store offers for this application,
/// whether an immediate (full-screen, blocking) or a flexible (background)
/// update is allowed, starting one, and the installed version code. Desktop
/// build: the recording stand-in reports no update available.

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

/// The store's error codes, as it numbers them; other numbers may come too.
namespace app_update_error {
inline constexpr int kNoError = 0;
inline constexpr int kNoErrorPartiallyAllowed = 1;
inline constexpr int kErrorUnknown = 2;
inline constexpr int kErrorApiNotAvailable = 3;
inline constexpr int kErrorInvalidRequest = 4;
inline constexpr int kErrorUpdateUnavailable = 5;
inline constexpr int kErrorUpdateNotAllowed = 6;
inline constexpr int kErrorDownloadNotPresent = 7;
inline constexpr int kErrorUpdateInProgress = 8;
inline constexpr int kErrorInternalError = 9;
inline constexpr int kErrorUserCanceled = 10;
inline constexpr int kErrorUpdateFailed = 11;
inline constexpr int kErrorStoreNotFound = 12;
inline constexpr int kErrorAppNotOwned = 13;
}  // namespace app_update_error

/// Values outside these four may come from a newer store.
enum class UpdateAvailability { Undetermined = 0, NotAvailable = 1, Available = 2, InProgressStartedByApp = 3 };

enum class UpdateKind { Immediate, Flexible };

struct UpdateOptions {
  UpdateKind kind = UpdateKind::Flexible;
  bool allowAssetPackDeletion = false;
  bool operator==(const UpdateOptions&) const = default;
};

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::NotAvailable;
  int availableVersionCode = 0;
  bool immediateAllowed = false;
  bool flexibleAllowed = false;
  bool operator==(const AppUpdateInfo&) const = default;
};

struct AppUpdateInfoAnswer {
  int errorCode = app_update_error::kNoError;
  /// Absent when the request failed.
  std::optional<AppUpdateInfo> info;
  bool operator==(const AppUpdateInfoAnswer&) const = default;
};

struct AppUpdateFlowResult {
  /// A flexible update finished downloading; an immediate one never reports done (the app restarts).
  bool done = false;
  int errorCode = app_update_error::kNoError;
  bool operator==(const AppUpdateFlowResult&) const = default;
};

class IAppUpdate {
 public:
  virtual ~IAppUpdate() = default;
  /// Each `done` runs once, on the main thread, after the call.
  virtual void RequestUpdateInfo(std::function<void(const AppUpdateInfoAnswer&)> done) = 0;
  virtual bool IsUpdateAllowed(const AppUpdateInfo& info, const UpdateOptions& options) const = 0;
  virtual void StartUpdate(const AppUpdateInfo& info, const UpdateOptions& options,
                           std::function<void(const AppUpdateFlowResult&)> done) = 0;
  /// The platform's integer build number of the installed application.
  virtual int InstalledVersionCode() const = 0;
};

/// Answers the info request and each kind of flow with settable answers, or
/// never. Main thread only.
class RecordingAppUpdate final : public IAppUpdate {
 public:
  explicit RecordingAppUpdate(core::FrameLoop& loop, int installedVersionCode = 1)
      : answers_(loop), installed_(installedVersionCode) {}

  void RequestUpdateInfo(std::function<void(const AppUpdateInfoAnswer&)> done) override;
  bool IsUpdateAllowed(const AppUpdateInfo& info, const UpdateOptions& options) const override;
  void StartUpdate(const AppUpdateInfo& info, const UpdateOptions& options,
                   std::function<void(const AppUpdateFlowResult&)> done) override;
  int InstalledVersionCode() const override { return installed_; }

  /// Answers of the following info requests, one per request, the last one
  /// repeated; nullopt never answers, and so does an empty list. Default: no
  /// update, no error.
  void SetInfoAnswers(std::vector<std::optional<AppUpdateInfoAnswer>> answers) { infoAnswers_ = std::move(answers); }
  void SetFlowAnswer(UpdateKind kind, std::optional<AppUpdateFlowResult> answer);
  void SetInstalledVersionCode(int code) { installed_ = code; }

  size_t InfoRequests() const { return infoRequests_; }
  /// The options of each started update, in order.
  const std::vector<UpdateOptions>& StartedUpdates() const { return started_; }

 private:
  MainThreadAnswers answers_;
  int installed_;
  std::vector<std::optional<AppUpdateInfoAnswer>> infoAnswers_{AppUpdateInfoAnswer{
      app_update_error::kNoError, AppUpdateInfo{UpdateAvailability::NotAvailable, 0, false, false}}};
  std::optional<AppUpdateFlowResult> immediate_ = AppUpdateFlowResult{false, app_update_error::kErrorUserCanceled};
  std::optional<AppUpdateFlowResult> flexible_ = AppUpdateFlowResult{true, app_update_error::kNoError};
  size_t infoRequests_ = 0;
  std::vector<UpdateOptions> started_;
};

}  // namespace engine::sdk
