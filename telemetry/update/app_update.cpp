/*
 * Decides whether the installed game needs an update and runs the store's flow for it.
 * AppUpdateCheck asks the store what it offers, reads the two thresholds from the version file
 * only when there is an offer, and turns the version numbers into one priority. That priority
 * selects the immediate or the flexible flow and stays in the response as a flag beside the
 * outcome. Callback answers become awaitable tasks, and the waits share one cancellation source
 * that Dispose cancels. Exceptions during a check end as a response, so the caller reads flags
 * instead of catching.
 */
#include "telemetry/update/app_update.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/sdk/app_update.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/waits.h"
#include "platform/net/http_service.h"

namespace Brovik::AppUpdate {

using engine::sdk::AppUpdateInfo;
using engine::sdk::AppUpdateInfoAnswer;
using engine::sdk::UpdateAvailability;
using engine::tasks::CancellationToken;
using engine::tasks::OperationCanceledException;
using engine::tasks::Task;
namespace Http = Brovik::Common::Net::Http;

std::string_view ToString(AppUpdateError error) {
  // The position in this table is the numeric value of the error, so a new enumerator needs its
  // name at the same index.
  static constexpr std::string_view kNames[] = {
      "NoError",           "NoErrorPartiallyAllowed", "ErrorUnknown",         "ErrorApiNotAvailable",
      "ErrorInvalidRequest", "ErrorUpdateUnavailable", "ErrorUpdateNotAllowed", "ErrorDownloadNotPresent",
      "ErrorUpdateInProgress", "ErrorInternalError",   "ErrorUserCanceled",    "ErrorUpdateFailed",
      "ErrorStoreNotFound", "ErrorAppNotOwned"};
  const int i = static_cast<int>(error);
  // An unlisted value gets a name instead of an exception, so logging a code cannot fail here as
  // Convert can.
  return i >= 0 && i <= 13 ? kNames[i] : std::string_view("Unknown");
}

// Inside AppUpdateCheck the exception reaches the catch-all, so a store code such as 99 ends as
// Error with ErrorUnknown.
AppUpdateError Convert(int code) {
  if (code < 0 || code > 13) throw std::out_of_range("code");
  return static_cast<AppUpdateError>(code);
}

namespace AppUpdateHelper {

namespace {
std::optional<int> ParseLine(std::string_view line) {
  // The newline is not in this set because ParseVersionFile has already cut the body at it; the
  // carriage return is, so files with Windows line ends parse.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus sign, so "+7" has to lose its sign first.
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  // The number must use up the whole line: "12x" stops at the x and is refused, and a value too
  // large for int comes back as an error.
  if (line.empty() || error != std::errc() || end != line.data() + line.size()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<VersionCodes> ParseVersionFile(std::string_view body) {
  const size_t first = body.find('\n');
  const auto a = ParseLine(body.substr(0, first));
  if (!a) return std::nullopt;
  // Zero stands in for an absent second line, so "120" gives a minimum of 0 and a target of 120.
  int b = 0;
  if (first != std::string_view::npos) {
    std::string_view rest = body.substr(first + 1);
    // Whatever follows the second newline is dropped, so later lines may hold any text.
    rest = rest.substr(0, rest.find('\n'));
    // A file that ends its one line with a newline has no second code.
    if (rest.find_first_not_of(" \t\r\v\f") != std::string_view::npos) {
      const auto line = ParseLine(rest);
      if (!line) return std::nullopt;
      b = *line;
    }
  }
  return b < *a ? VersionCodes{b, *a} : VersionCodes{*a, b};
}

// With thresholds 100 and 120 and version 125 on offer, installed 90 gives the minimum update, 110
// the target update and 120 none. An offer that does not reach the threshold in question is not
// proposed: installed 90 with 95 on offer gives none.
int GetPriority(int available, int current, int minimum, int target) {
  if (current >= target) return UpdateType::NoUpdateAvailable;
  if (current < minimum) return available >= minimum ? UpdateType::MinimumUpdateAvailable : UpdateType::NoUpdateAvailable;
  return available >= target ? UpdateType::TargetUpdateAvailable : UpdateType::NoUpdateAvailable;
}

}  // namespace AppUpdateHelper

namespace {

Task<AppUpdateInfoAnswer> RequestInfo(engine::sdk::IAppUpdate& store, CancellationToken token) {
  // The callback shares ownership of the completion source, so it can still be called after a
  // cancelled wait has ended this coroutine.
  auto answer = std::make_shared<engine::tasks::TaskCompletionSource<AppUpdateInfoAnswer>>();
  store.RequestUpdateInfo([answer](const AppUpdateInfoAnswer& a) { answer->TrySetResult(a); });
  co_return co_await answer->GetTask(token);
}

// The info is taken by reference across a suspension; it lives in the frame of AppUpdateCheck,
// which stays suspended until this flow ends.
Task<engine::sdk::AppUpdateFlowResult> StartUpdate(engine::sdk::IAppUpdate& store, const AppUpdateInfo& info,
                                                   engine::sdk::UpdateOptions options, CancellationToken token) {
  auto answer = std::make_shared<engine::tasks::TaskCompletionSource<engine::sdk::AppUpdateFlowResult>>();
  store.StartUpdate(info, options, [answer](const engine::sdk::AppUpdateFlowResult& r) { answer->TrySetResult(r); });
  co_return co_await answer->GetTask(token);
}

}  // namespace

// The store must not be null, since the check dereferences it; the HTTP service may be, and then
// the thresholds are (0, 0).
AppUpdateController::AppUpdateController(std::shared_ptr<engine::sdk::IAppUpdate> store,
                                         std::shared_ptr<Http::Services::IHttpService> http, std::string versionUrl)
    : store_(std::move(store)), http_(std::move(http)), versionUrl_(std::move(versionUrl)) {}

// Each way to fail ends in (0, 0): no address, no service, a status outside 200 to 299, an
// unreadable body, an exception or a cancellation. GetPriority then finds an installed version of
// 0 or more up to date, so a broken version file cannot force an update.
Task<VersionCodes> AppUpdateController::GetVersionCodePreferencesForProject(CancellationToken token) {
  if (versionUrl_.empty() || !http_) co_return VersionCodes{};
  try {
    Http::Contexts::HttpRequestContext request(Http::Contexts::HttpMethod::Get, versionUrl_, std::nullopt,
                                               engine::core::TimeSpan::FromSeconds(30));
    const auto response = co_await http_->SendAsync(std::move(request), token);
    if (response.StatusCode() < 200 || response.StatusCode() > 299) co_return VersionCodes{};
    co_return AppUpdateHelper::ParseVersionFile(response.GetBodyAsString()).value_or(VersionCodes{});
  } catch (const OperationCanceledException&) {
  } catch (const std::exception&) {
  }
  co_return VersionCodes{};
}

Task<UpdateResponse> AppUpdateController::AppUpdateCheck() {
  const CancellationToken token = source_.Token();
  try {
    while (true) {
      const AppUpdateInfoAnswer answer = co_await RequestInfo(*store_, token);
      if (!answer.info) {
        engine::core::Log::Error(std::string(ToString(Convert(answer.errorCode))));
        co_return UpdateResponse{UpdateType::Error, Convert(answer.errorCode)};
      }
      // This refers into the answer of the current pass, which the coroutine frame keeps through
      // the awaits below.
      const AppUpdateInfo& info = *answer.info;
      switch (info.availability) {
        case UpdateAvailability::NotAvailable:
          co_return UpdateResponse{UpdateType::NoUpdateAvailable, Convert(answer.errorCode)};
        case UpdateAvailability::Undetermined:
          co_return UpdateResponse{UpdateType::Error, Convert(answer.errorCode)};
        case UpdateAvailability::InProgressStartedByApp:
          // The delay is in seconds. The continue belongs to the while loop, so the store is asked
          // afresh after it.
          co_await engine::tasks::Delay(10, token);
          continue;
        case UpdateAvailability::Available: {
          const VersionCodes codes = co_await GetVersionCodePreferencesForProject(token);
          const int priority = AppUpdateHelper::GetPriority(info.availableVersionCode, store_->InstalledVersionCode(),
                                                            codes.minimumVersionCode, codes.targetVersionCode);
          const AppUpdateError code = Convert(answer.errorCode);
          if (code == AppUpdateError::NoError) co_return co_await TryUpdate(info, priority);
          // These two codes are treated as passing states: the check waits and starts over, and
          // the version file is read again too.
          if (code == AppUpdateError::ErrorDownloadNotPresent || code == AppUpdateError::ErrorUpdateInProgress) {
            co_await engine::tasks::Delay(10, token);
            continue;
          }
          // The response carries the code but no Error flag, so a caller that tests the flag does
          // not count it as a failure.
          co_return UpdateResponse{UpdateType::None, code};
        }
        default:
          throw std::out_of_range("availability");
      }
    }
  } catch (const OperationCanceledException&) {
    // A cancelled check answers None, which keeps the end of a scene from being logged as an
    // update error.
    co_return UpdateResponse{UpdateType::None, AppUpdateError::ErrorUnknown};
  } catch (...) {
    engine::core::Log::Exception(std::current_exception());
  }
  // Reached only from the catch-all above, since the loop is left by co_return or by an exception.
  co_return UpdateResponse{UpdateType::Error, AppUpdateError::ErrorUnknown};
}

// Takes exactly one priority flag; a combination such as 8 | 2 matches no case and throws.
Task<UpdateResponse> AppUpdateController::TryUpdate(const AppUpdateInfo& info, int priority) {
  switch (priority) {
    case UpdateType::TargetUpdateAvailable: co_return co_await TryFlexibleUpdate(info, priority);
    case UpdateType::MinimumUpdateAvailable: co_return co_await TryImmediateUpdate(info, priority);
    case UpdateType::NoUpdateAvailable: co_return UpdateResponse{UpdateType::NoUpdateAvailable, AppUpdateError::NoError};
    default: throw std::out_of_range("priority");
  }
}

Task<UpdateResponse> AppUpdateController::TryImmediateUpdate(const AppUpdateInfo& info, int priority) {
  const engine::sdk::UpdateOptions options{engine::sdk::UpdateKind::Immediate, false};
  // The fallback keeps the priority, so a mandatory update that runs as flexible still reports 8 |
  // 32 = 40 when its download completes.
  if (!store_->IsUpdateAllowed(info, options)) co_return co_await TryFlexibleUpdate(info, priority);
  const auto result = co_await StartUpdate(*store_, info, options, source_.Token());
  co_return UpdateResponse{priority | UpdateType::Error, Convert(result.errorCode)};
}

Task<UpdateResponse> AppUpdateController::TryFlexibleUpdate(const AppUpdateInfo& info, int priority) {
  const engine::sdk::UpdateOptions options{engine::sdk::UpdateKind::Flexible, false};
  if (!store_->IsUpdateAllowed(info, options))
    co_return UpdateResponse{priority | UpdateType::Error, AppUpdateError::NoErrorPartiallyAllowed};
  const auto result = co_await StartUpdate(*store_, info, options, source_.Token());
  // Written after each flexible flow the store has answered, so a later failed flow clears an
  // earlier success.
  waitingForFlexibleUpdateInstall_ = result.done;
  if (result.done) co_return UpdateResponse{priority | UpdateType::DownloadComplete, AppUpdateError::NoError};
  co_return UpdateResponse{priority | UpdateType::Error, Convert(result.errorCode)};
}

}  // namespace Brovik::AppUpdate
