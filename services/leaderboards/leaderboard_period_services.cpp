/*
 * Turns the server's answers about a finished period into a value or one specific error. Each
 * failing step ends its coroutine with its own code, so a caller can tell a failed request from an
 * absent row or an unreadable reward. Reading the pending result and marking it as displayed are
 * separate calls that share no state here, while the last seen season stays on the device, in the
 * preferences.
 */
#include "services/leaderboards/leaderboard_period_services.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::tasks::Task;
using Error = GetLeaderboardPendingPeriodResultError;

namespace {
// A missing, fractional, negative or too large amount reads as nothing: 2147483647 passes,
// 2147483648 does not, and 5.0 fails because JSON holds it as a floating-point number.
std::optional<int32_t> Amount(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<int64_t>();
  if (value < 0 || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}
}  // namespace

std::optional<LeaderboardPeriodReward> ReadPeriodReward(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which is no object, so the
  // next test catches it too.
  const nlohmann::json read = nlohmann::json::parse(text, nullptr, false);
  if (!read.is_object()) return std::nullopt;
  const auto prestige = Amount(read, "r1a");
  const auto coins = Amount(read, "r2a");
  if (!prestige || !coins) return std::nullopt;
  return LeaderboardPeriodReward{*prestige, *coins};
}

Task<PendingPeriodResult> LeaderboardPeriodService::GetLeaderboardPendingPeriodResult(
    std::string userId, LeaderboardSeasonDates season, engine::tasks::CancellationToken token) {
  const auto answer = co_await server->LastPeriodResult(season.Id, std::move(token));
  if (answer.IsErr()) co_return PendingPeriodResult::Err(Error::ErrorWithSafeGetLastPeriodResult);
  const ClientBundle::GetLastPeriodResultResponse result = answer.UnsafeUnwrap();
  if (result.st == 2) co_return PendingPeriodResult::Err(Error::NoResultToDisplayOnSeason);
  for (const ClientBundle::RankedScore& row : result.sc) {
    // The first row with the player's id decides, even when its reward is empty or unreadable.
    if (row.uid != userId) continue;
    if (row.rw.empty()) co_return PendingPeriodResult::Err(Error::ErrorNoRewardOnResult);
    const auto reward = ReadPeriodReward(row.rw);
    if (!reward) co_return PendingPeriodResult::Err(Error::ErrorWhenParsingRewards);
    co_return PendingPeriodResult::Ok(PendingPeriodRewards{result.sid, result.pid, season.LocalizationKey,
                                                           season.StartDate, row.rk, reward->Reward1Amount,
                                                           reward->Reward2Amount});
  }
  co_return PendingPeriodResult::Err(Error::ErrorNoResultForUserId);
}

Task<ConsumeResult> LeaderboardSeasonService::ConsumePeriodReward(int32_t seasonId,
                                                                  engine::tasks::CancellationToken token) {
  const auto user = co_await server->UserId(token);
  if (user.IsErr()) co_return ConsumeResult::Err(ConsumeAvailableRewardError::ErrorWithUserId);
  // Sent after the id was obtained, so a failed id leaves the result unmarked.
  const auto mark = co_await server->SetResultDisplayed(seasonId, std::move(token));
  if (mark.IsErr()) co_return ConsumeResult::Err(ConsumeAvailableRewardError::ConsumeFailed);
  co_return ConsumeResult::Ok();
}

int32_t LeaderboardLastSeenSeasonService::LastSeenPeriodId() const { return preferences->GetInt(Key(), -1); }

void LeaderboardLastSeenSeasonService::LastSeenPeriodId(int32_t seasonId) {
  preferences->SetInt(Key(), seasonId);
  preferences->Save();
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
