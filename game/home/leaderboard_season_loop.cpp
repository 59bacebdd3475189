/*
 * Repeats request, callback and wait in one coroutine, so a new request starts only after the last
 * one has been answered.
 */
#include "game/home/leaderboard_season_loop.h"

#include <utility>

#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

// `seasons` is held by reference across every wait, so it must outlive the task.
engine::tasks::Task<SeasonAnswer> AskSeasonUntilCurrentPeriodAsync(ClientBundle::IClientBundleConfigurationService& seasons,
                                                                   std::function<void()> onAnswer,
                                                                   engine::tasks::CancellationToken token) {
  while (true) {
    token.ThrowIfCancellationRequested();
    SeasonAnswer answer = co_await seasons.SafeGetCurrentSeasonInfoAsync(ClientBundle::LeaderboardType::Individual, token);
    // The token may be cancelled while the request is pending; without this second check
    // `onAnswer` would still run for a caller that has left.
    token.ThrowIfCancellationRequested();
    if (answer.IsErr()) co_return answer;
    if (onAnswer) onAnswer();
    const ClientBundle::GetCurrentSeasonInfoResult info = answer.UnsafeUnwrap();
    if (info.CurrentPeriod) co_return answer;
    if (info.NextPeriod) {
      co_await engine::tasks::Delay(info.NextPeriod->TimeToStart.TotalSeconds(), token);
    } else {
      co_await engine::tasks::Delay(kSeasonWithoutPeriodRetryDelay, engine::core::TimeKind::Real, token);
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
