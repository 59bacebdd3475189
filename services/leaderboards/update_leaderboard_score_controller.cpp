/*
 * Filters currency changes through Kept and runs one Post coroutine for each that passes. Post
 * races the score request against a delay, asks ReadRank for the rank once the score is in, and
 * sends the outcome to the subject. Keep moves a request's value into a shared slot, which stays
 * alive even if the delay wins and the request finishes later. Posts are not queued, so those of
 * two close credits can overlap and signal in either order.
 */
#include "services/leaderboards/update_leaderboard_score_controller.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

namespace {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using Outcome = Brovik::Common::Result<LeaderboardScoreIncreasedResult, LeaderaboardScoreIncreasedError>;

// Serves both as the filter and as the mapping between the two reason enums. Three Stars for
// EndGameStars give a reason; the same change with amount 0 gives nullopt.
std::optional<LeaderboardScoreIncreaseReason> Kept(const Currencies::CurrencyUpdate& change) {
  if (change.Type != CurrencyType::Stars || change.Amount < 1) return std::nullopt;
  switch (change.Reason) {
    case CurrencyUpdateReason::EndGameStars:
      return LeaderboardScoreIncreaseReason::EndGameStars;
    case CurrencyUpdateReason::EndGameStarsRewardedAd:
      return LeaderboardScoreIncreaseReason::EndGameStarsRewardedAd;
    case CurrencyUpdateReason::EndGameStarsAdFreeMultiplier:
      return LeaderboardScoreIncreaseReason::EndGameStarsAdFreeStarMultiplier;
    default:
      return std::nullopt;
  }
}

/// Awaits `task` and keeps its value where the caller can read it after a race.
template <class T>
Task<void> Keep(Task<T> task, std::shared_ptr<std::optional<T>> out) {
  *out = co_await std::move(task);
}

}  // namespace

void UpdateLeaderboardScoreController::InitializeController() {
  Disposable.Add(updates->Subscribe([this](const Currencies::CurrencyUpdate& change) {
    if (Kept(change)) Post(change).Forget();
  }));
}

Task<Common::Optional<int32_t>> UpdateLeaderboardScoreController::ReadRank(CancellationToken token) {
  using RankResult = ClientBundle::BundleResult<ClientBundle::CurrentGroupUserInfo,
                                                ClientBundle::GetCurrentGroupUserInfoError>;
  auto rank = std::make_shared<std::optional<RankResult>>();
  // Linked to the caller's token, so teardown stops both sides of the race, while cancelling the
  // source afterwards stops only the loser.
  auto race = CancellationTokenSource::CreateLinkedTokenSource(token);
  bool failed = false;
  try {
    co_await engine::tasks::WhenAny(Keep(leaderboard->SafeGetCurrentGroupUserInfoAsync(race.Token()), rank),
                                    engine::tasks::Delay(kWaitSeconds, engine::core::TimeKind::Unscaled, race.Token()));
  } catch (const engine::tasks::OperationCanceledException&) {
    // Teardown must reach Post, which then ends silently. Any other cancellation only costs the
    // rank.
    if (token.IsCancellationRequested()) throw;
    failed = true;
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("[UpdateLeaderboardScoreController] rank request failed: ") + error.what());
    failed = true;
  }
  race.Cancel();
  ClientBundle::CurrentGroupUserInfo info;
  // The slot is still empty if the delay won, so a late rank and a failed one both end in an empty
  // optional.
  if (!failed && rank->has_value() && (*rank)->TryUnwrap(info)) co_return Common::Optionals::Of(info.Rank);
  co_return Common::Optional<int32_t>();
}

Task<void> UpdateLeaderboardScoreController::Post(Currencies::CurrencyUpdate change) {
  // Dereferencing is valid because the subscription calls Post only for changes that Kept accepts.
  const LeaderboardScoreIncreaseReason reason = *Kept(change);
  const CancellationToken token = Token();
  // The default for every path that sets nothing else: an error result or a caught exception.
  Outcome outcome = Outcome::Err(LeaderaboardScoreIncreasedError::UnwrapFailed);
  try {
    using ScoreResult = ClientBundle::BundleResult<ClientBundle::AddScoreResponse, ClientBundle::GenericError>;
    auto score = std::make_shared<std::optional<ScoreResult>>();
    auto race = CancellationTokenSource::CreateLinkedTokenSource(token);
    // The result is the index of the task that ended first: 0 for the request, 1 for the delay.
    const size_t first = co_await engine::tasks::WhenAny(
        Keep(leaderboard->SafeIncreaseScoreAsync(static_cast<double>(change.Amount), CancellationToken::None()), score),
        engine::tasks::Delay(kWaitSeconds, engine::core::TimeKind::Unscaled, race.Token()));
    race.Cancel();
    if (first == 1) {
      outcome = Outcome::Err(LeaderaboardScoreIncreasedError::Timeout);
    } else if (score->has_value() && (*score)->IsOk()) {
      outcome = Outcome::Ok(LeaderboardScoreIncreasedResult{co_await ReadRank(token)});
    }
  } catch (const engine::tasks::OperationCanceledException&) {
    if (token.IsCancellationRequested()) co_return;  // torn down: nobody waits for the signal
    engine::core::Log::Error("[UpdateLeaderboardScoreController] the score request was cancelled");
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("[UpdateLeaderboardScoreController] score post failed: ") + error.what());
  } catch (...) {
    engine::core::Log::Error("[UpdateLeaderboardScoreController] score post failed");
  }
  // Placed after the handlers, so success, timeout and failure all meet here and send exactly one
  // signal.
  signals.OnNext(LeaderboardScoreIncreased{reason, change, outcome});
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
