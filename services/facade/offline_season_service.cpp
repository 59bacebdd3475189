/*
 * Answers both season calls with ServiceUnavailable through one shared coroutine, which waits a
 * frame and then builds the error for whichever result type the caller needs.
 */
#include "services/facade/offline_season_service.h"

#include "engine/tasks/waits.h"

namespace ClientBundle {

namespace {

using SeasonAnswer = BundleResult<GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>;

// Takes nothing of the service, so a pending call may outlive it.
template <class Answer = SeasonAnswer>
engine::tasks::Task<Answer> Unavailable(engine::tasks::CancellationToken token) {
  // The wait keeps the answer from arriving inside the call, and a cancelled token ends the task
  // here.
  co_await engine::tasks::NextFrame(token);
  co_return Answer::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::ServiceUnavailable));
}

}  // namespace

engine::tasks::Task<SeasonAnswer> OfflineConfigurationService::SafeGetCurrentSeasonInfoAsync(LeaderboardType,
                                                                                       engine::tasks::CancellationToken token) {
  // Counted at the call, not at its end; the remaining-time call below leaves this counter alone.
  ++seasonCalls_;
  return Unavailable(std::move(token));
}

engine::tasks::Task<BundleResult<engine::core::TimeSpan, GetCurrentSeasonInfoError>>
OfflineConfigurationService::SafeGetCurrentPeriodRemainingTimeAsync(LeaderboardType, engine::tasks::CancellationToken token) {
  // The result type must be spelled out, as it cannot be deduced from the token.
  return Unavailable<BundleResult<engine::core::TimeSpan, GetCurrentSeasonInfoError>>(std::move(token));
}

}  // namespace ClientBundle
