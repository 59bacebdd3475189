/*
 * Scripts the answers of a leaderboard without a server. Each method turns the current mode into a
 * Plan before any waiting starts, then waits as the plan says and builds the result. Wait handles
 * the timing alone, while Answer adds the choice between the given value and ServiceUnavailable.
 * The score and rank calls also count themselves as they are made, even if they never end.
 */
#include "services/facade/offline_client_bundle.h"

#include "engine/tasks/waits.h"

namespace ClientBundle {

namespace {

using engine::tasks::CancellationToken;
using engine::tasks::Task;
using engine::core::TimeKind;

/// How one call ends: never, after a time, or on the next frame.
struct Plan {
  bool never = false;
  double seconds = -1;  ///< below 0: the next frame
  bool ok = false;
};

Task<void> Wait(Plan plan, CancellationToken token) {
  // With never set, the frame wait below is not reached: the token ends the task as cancelled
  // here.
  if (plan.never) co_await engine::tasks::Never(token);
  // Zero counts as a time, so OkAfter with the default seconds of 0 goes through Delay, not
  // NextFrame.
  if (plan.seconds >= 0) {
    co_await engine::tasks::Delay(plan.seconds, TimeKind::Unscaled, token);
  } else {
    co_await engine::tasks::NextFrame(token);
  }
}

// Plan, value and token come by value because the coroutine keeps them across the wait, when the
// caller's temporaries are gone. E needs a ServiceUnavailable enumerator.
template <class T, class E>
Task<BundleResult<T, E>> Answer(Plan plan, T value, CancellationToken token) {
  co_await Wait(plan, token);
  if (plan.ok) co_return BundleResult<T, E>::Ok(std::move(value));
  co_return BundleResult<T, E>::Err(ClientBundleError<E>::Create(E::ServiceUnavailable));
}

}  // namespace

Task<BundleResult<AddScoreResponse, GenericError>> OfflineIndividualLeaderboardService::SafeIncreaseScoreAsync(
    double score, CancellationToken token) {
  ++scoreCalls_;
  lastScore_ = score;
  // This plan serves Offline and Never; the other two modes replace it whole. OkAfter with 0.5
  // gives {false, 0.5, true}, a success after half a second.
  Plan plan{mode_ == OfflineFacadeMode::Never, -1, false};
  if (mode_ == OfflineFacadeMode::OkAfter) plan = {false, seconds_, true};
  if (mode_ == OfflineFacadeMode::RankAfter) plan = {false, -1, true};
  return Answer<AddScoreResponse, GenericError>(plan, {}, std::move(token));
}

Task<BundleResult<CurrentGroupUserInfo, GetCurrentGroupUserInfoError>>
OfflineIndividualLeaderboardService::SafeGetCurrentGroupUserInfoAsync(CancellationToken token) {
  ++rankCalls_;
  Plan plan{mode_ == OfflineFacadeMode::Never || mode_ == OfflineFacadeMode::OkAfter, -1, false};
  if (mode_ == OfflineFacadeMode::RankAfter) plan = {false, seconds_, true};
  // The rank is read now, so a later SetMode does not change a pending answer. A failing plan
  // drops it.
  return Answer<CurrentGroupUserInfo, GetCurrentGroupUserInfoError>(plan, {rank_, 0}, std::move(token));
}

Task<BundleResult<GetUserStatusResponse, GenericError>> OfflineIndividualLeaderboardService::SafeGetUserStatusAsync(
    std::optional<int32_t>, CancellationToken token) {
  return Answer<GetUserStatusResponse, GenericError>({mode_ == OfflineFacadeMode::Never, -1, false}, {},
                                                     std::move(token));
}

Task<BundleResult<GetLastPeriodResultResponse, GenericError>>
OfflineIndividualLeaderboardService::SafeGetLastPeriodResultAsync(int32_t, CancellationToken token) {
  return Answer<GetLastPeriodResultResponse, GenericError>({mode_ == OfflineFacadeMode::Never, -1, false}, {},
                                                           std::move(token));
}

Task<BundleVoidResult<SetResultDisplayedError>> OfflineIndividualLeaderboardService::SafeSetResultDisplayedAsync(
    int32_t, CancellationToken token) {
  // Waits directly, since Answer builds only a BundleResult and this call returns a
  // BundleVoidResult.
  co_await Wait({mode_ == OfflineFacadeMode::Never, -1, false}, token);
  co_return BundleVoidResult<SetResultDisplayedError>::Err(
      ClientBundleError<SetResultDisplayedError>::Create(SetResultDisplayedError::ServiceUnavailable));
}

}  // namespace ClientBundle
