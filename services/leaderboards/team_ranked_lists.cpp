/*
 * Gives the team lists one server interface over several services. The current team, its members,
 * suggestions and the name search go through the facade and come back as a BundleResult, with the
 * error as a value; groups, top teams, names and rewards go straight to the web clients and come
 * back as plain responses. Each method forwards its arguments and awaits the answer, keeping no
 * state between calls, so checks and error mapping are left to the caller.
 */
#include "services/leaderboards/team_ranked_lists.h"

namespace Lettora::Scripts::Runtime::Leaderboard::Teams {

// Both ids are read from the authentication service at each call and not stored, so a change of
// user shows at the next call.
std::string ClientBundleTeamListsServer::GameId() const { return d.authentication->GetGameId(); }
std::string ClientBundleTeamListsServer::UserId() const { return d.authentication->GetUserId(); }

Task<ClientBundle::BundleResult<std::string, ClientBundle::GetCurrentTeamInfoError>> ClientBundleTeamListsServer::CurrentTeamId(
    CancellationToken token) {
  // The parameters are taken by value and live in the coroutine's frame, so here and below they
  // can be moved into the call, each used once.
  co_return co_await d.facade->SafeGetCurrentTeamIdAsync(std::move(token));
}

Task<ClientBundle::BundleResult<std::vector<Team::TeamMember>, ClientBundle::GetCurrentTeamMembersError>>
ClientBundleTeamListsServer::CurrentTeamMembers(CancellationToken token) {
  co_return co_await d.facade->SafeGetCurrentTeamMembersAsync(std::move(token));
}

Task<ClientBundle::BundleResult<std::vector<Team::TeamBasicInfo>, ClientBundle::GetAvailableTeamsError>>
ClientBundleTeamListsServer::SuggestedTeams(int64_t userLevel, Team::Language language, CancellationToken token) {
  co_return co_await d.facade->SafeGetSuggestedTeamsAsync(userLevel, language, std::move(token));
}

Task<ClientBundle::BundleResult<std::vector<Team::TeamBasicInfo>, GenericError>> ClientBundleTeamListsServer::SearchTeamsByName(
    std::string name, CancellationToken token) {
  // The name is passed on as typed: an empty one is neither trimmed nor refused here.
  co_return co_await d.facade->SafeSearchTeamsByNameAsync(std::move(name), std::move(token));
}

Task<TeamBoard::GetCurrentTeamGroupResponse> ClientBundleTeamListsServer::CurrentGroup(std::string gameId, int32_t seasonId,
                                                                                        std::string teamId,
                                                                                        CancellationToken token) {
  // The game, season and team ids come from the caller; nothing is filled in from GameId or
  // CurrentTeamId. An exception thrown by the client leaves through this coroutine uncaught.
  co_return co_await d.teamLeaderboard->GetCurrentGroupAsync(std::move(gameId), seasonId, std::move(teamId), std::move(token));
}

Task<TeamBoard::GetLastPeriodTeamResultResponse> ClientBundleTeamListsServer::LastPeriodResult(std::string gameId,
                                                                                               int32_t seasonId,
                                                                                               std::string teamId,
                                                                                               CancellationToken token) {
  co_return co_await d.teamLeaderboard->GetLastPeriodResultAsync(std::move(gameId), seasonId, std::move(teamId),
                                                                 std::move(token));
}

Task<TeamBoard::GetTopLeaderboardResponse> ClientBundleTeamListsServer::TopLeaderboard(std::string gameId,
                                                                                       std::optional<std::string> teamId,
                                                                                       CancellationToken token) {
  // An empty `teamId` is forwarded as empty; the player's team is not looked up in its place.
  co_return co_await d.teamLeaderboard->GetTopLeaderboardAsync(std::move(gameId), std::move(teamId), std::move(token));
}

Task<Team::GetTeamsMinimalInfoResponse> ClientBundleTeamListsServer::TeamsMinimalInfo(std::string gameId,
                                                                                      std::vector<std::string> teamIds,
                                                                                      CancellationToken token) {
  // All the ids go in one call, and an empty list is still sent.
  co_return co_await d.teams->GetTeamsMinimalInfoAsync(std::move(gameId), std::move(teamIds), std::move(token));
}

Task<User::GetUsersInfoResponse> ClientBundleTeamListsServer::UsersInfo(std::string gameId, std::vector<std::string> userIds,
                                                                        CancellationToken token) {
  co_return co_await d.users->GetUsersInfoAsync(std::move(gameId), std::move(userIds), std::move(token));
}

Task<Brovik::GameServices::Leaderboard::GetRewardConfigurationResponse> ClientBundleTeamListsServer::RewardConfiguration(
    std::string gameId, int32_t rewardConfigurationId, CancellationToken token) {
  // Reward configurations come from the general leaderboard client, not from the team leaderboard
  // one used above.
  co_return co_await d.leaderboard->GetRewardConfigurationAsync(std::move(gameId), rewardConfigurationId, std::move(token));
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard::Teams
