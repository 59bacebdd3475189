/*
 * Answers the leaderboard menu's questions by passing them to the facade. Most methods hand back
 * the facade's task as it is; Season, NextSeason and CurrentGroup instead await it and reshape the
 * success value into the menu's own structs. The current season, its remaining time and the next
 * season are asked for the Individual leaderboard, fixed here and not chosen by the caller.
 */
#include "services/leaderboards/leaderboard_menu_server.h"

#include <utility>

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::tasks::Task;
namespace LB = Brovik::GameServices::Leaderboard;
using ClientBundle::LeaderboardType;

namespace {
// Shared by Season and NextSeason, so both give the same shape whichever facade response the
// season came in.
LeaderboardSeasonDates DatesOf(const LB::GetSeasonResponse& season) {
  return {season.Id, season.StartDate, season.EndDate, season.LocalizationKey};
}
}  // namespace

Task<BundleResult<std::string, GenericError>> ClientBundleLeaderboardMenuServer::UserId(Token token) {
  return facade->SafeGetUserIdAsync(std::move(token));
}

Task<BundleResult<ClientBundle::GetUserStatusResponse, GenericError>> ClientBundleLeaderboardMenuServer::UserStatus(
    Token token) {
  // The empty optional names no single season, in line with the interface's promise of a status
  // over every season.
  return facade->SafeGetUserStatusAsync(std::nullopt, std::move(token));
}

Task<BundleResult<LeaderboardSeasonDates, GenericError>> ClientBundleLeaderboardMenuServer::Season(int32_t seasonId,
                                                                                                  Token token) {
  const auto season = co_await facade->SafeGetSeasonInfoAsync(seasonId, std::move(token));
  // DatesOf only has a success to work on; the error type stays GenericError on both sides of the
  // Map.
  co_return season.Map(&DatesOf);
}

Task<BundleResult<ClientBundle::GetCurrentSeasonInfoResult, ClientBundle::GetCurrentSeasonInfoError>>
ClientBundleLeaderboardMenuServer::CurrentSeason(Token token) {
  return facade->SafeGetCurrentSeasonInfoAsync(LeaderboardType::Individual, std::move(token));
}

Task<BundleResult<engine::core::TimeSpan, ClientBundle::GetCurrentSeasonInfoError>>
ClientBundleLeaderboardMenuServer::PeriodRemainingTime(Token token) {
  return facade->SafeGetCurrentPeriodRemainingTimeAsync(LeaderboardType::Individual, std::move(token));
}

Task<BundleResult<LeaderboardSeasonDates, ClientBundle::GetNextSeasonInfoError>> ClientBundleLeaderboardMenuServer::NextSeason(
    Token token) {
  const auto next = co_await facade->SafeGetNextSeasonInfoAsync(LeaderboardType::Individual, std::move(token));
  // The season sits one level down, in nextSeasonInfo, so DatesOf cannot be passed directly as
  // Season does.
  co_return next.Map([](const ClientBundle::NextSeason& season) { return DatesOf(season.nextSeasonInfo); });
}

Task<BundleResult<std::vector<LeaderboardGroupScore>, ClientBundle::GetCurrentGroupUserInfoError>>
ClientBundleLeaderboardMenuServer::CurrentGroup(Token token) {
  const auto group = co_await facade->SafeGetCurrentGroupAsync(std::move(token));
  co_return group.Map([](const std::vector<LB::UserScore>& scores) {
    std::vector<LeaderboardGroupScore> rows;
    rows.reserve(scores.size());
    // Rows keep the order of the facade's scores; nothing is sorted here, so "best first" rests on
    // that order. An empty group gives an empty vector, still as a success.
    for (const LB::UserScore& score : scores) rows.push_back({score.UserId, score.Score});
    return rows;
  });
}

Task<BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>> ClientBundleLeaderboardMenuServer::LastPeriodResult(
    int32_t seasonId, Token token) {
  return facade->SafeGetLastPeriodResultAsync(seasonId, std::move(token));
}

Task<ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>>
ClientBundleLeaderboardMenuServer::SetResultDisplayed(int32_t seasonId, Token token) {
  return facade->SafeSetResultDisplayedAsync(seasonId, std::move(token));
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
