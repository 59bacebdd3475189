/*
 * Carries out the team calls as coroutines: a public method builds a JSON body, hands it to Send
 * with its path and awaits the decoded answer. Send adds the host, the timeout, the user token and
 * the game tag. Answers that hold members are sorted before they are returned. Short team records
 * take a longer way: the cache is asked first, the missing ids are requested, and the new records
 * are stored and merged with the cached ones.
 */
#include "services/clients/team/team_service.h"

#include <algorithm>

namespace Brovik::GameServices::Team {

TeamService::TeamService(std::shared_ptr<ITeamServiceConfig> config,
                         std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                         std::shared_ptr<TeamCache> cache,
                         std::shared_ptr<User::IAuthenticationService> authenticationService)
    : config(std::move(config)),
      httpService(std::move(httpService)),
      cache(std::move(cache)),
      authenticationService(std::move(authenticationService)) {}

// Callers pass string literals as the path, so the pointer stays valid for as long as the
// coroutine may be suspended. The game id goes out twice, in the body the caller built and here as
// a query tag.
template <class TAnswer>
Task<TAnswer> TeamService::Send(const char* path, std::string body, std::string gameId, CancellationToken token) {
  // Read inside the coroutine, so a missing login fails the task before anything is sent.
  FrameRequest frame{config->EndpointBaseUrl() + path, std::move(body), config->ResponseTimeout(),
                     AuthenticationHelper::GetUserTokenHeader(authenticationService->GetUserToken()),
                     QueryStringTagHelper::GetGameIdTag(gameId)};
  co_return co_await SendFrame<ResponseBaseStatus, TAnswer>(httpService, std::move(frame), std::move(token));
}

namespace {
// Outside the coroutines: GCC 12 mishandles braced temporaries inside a coroutine body.
std::string GameBody(const std::string& gameId) { return nlohmann::json{{"gid", gameId}}.dump(); }
std::string TeamIdsBody(const std::string& gameId, const std::vector<std::string>& ids) {
  return nlohmann::json{{"gid", gameId}, {"tids", ids}}.dump();
}
// The language travels as its enum number, so English is sent as 2.
std::string AvailableBody(const std::string& gameId, int64_t level, Language language) {
  return nlohmann::json{{"gid", gameId}, {"ul", level}, {"lg", static_cast<int32_t>(language)}}.dump();
}
std::string NameBody(const std::string& gameId, const std::string& name) {
  return nlohmann::json{{"gid", gameId}, {"n", name}}.dump();
}
}  // namespace

Task<GetCurrentTeamInfoResponse> TeamService::GetCurrentTeamInfoAsync(std::string gameId, CancellationToken token) {
  // The game id is copied, not moved: the order in which arguments are evaluated is not fixed, so
  // a move could empty it before GameBody reads it.
  GetCurrentTeamInfoResponse answer = co_await Send<GetCurrentTeamInfoResponse>(
      "/Team/GetCurrentTeamInfo", GameBody(gameId), gameId, std::move(token));
  if (answer.TeamInfo) SortMembers(answer.TeamInfo->Members);
  co_return answer;
}

Task<GetTeamsMinimalInfoResponse> TeamService::GetTeamsMinimalInfoAsync(std::string gameId,
                                                                         std::vector<std::string> teamIds,
                                                                         CancellationToken token) {
  // With no ids there is nothing to ask, so neither the cache, the login nor the server is
  // touched.
  if (teamIds.empty()) co_return GetTeamsMinimalInfoResponse{};
  std::vector<TeamMinimalInfo> cached;
  for (const TeamMinimalInfo& team : cache->GetRange(teamIds)) cached.push_back(team);
  // As many records as ids means a full hit, answered without a token or a request.
  if (cached.size() == teamIds.size()) co_return GetTeamsMinimalInfoResponse{std::move(cached)};
  std::vector<std::string> missing;
  for (const std::string& id : teamIds) {
    const bool isCached = std::any_of(cached.begin(), cached.end(), [&](const TeamMinimalInfo& t) { return t.id == id; });
    // Asks for an uncached id once, in the order given: for a, b, c, b with a cached, the request
    // holds b, c.
    if (!isCached && std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
  }
  const GetTeamsMinimalInfoResponse answer = co_await Send<GetTeamsMinimalInfoResponse>(
      "/Team/GetTeamsMinimalInfo", TeamIdsBody(gameId, missing), gameId, std::move(token));
  // When the server knows none of the missing ids, the caller still gets the cached teams.
  if (answer.Teams.empty()) co_return GetTeamsMinimalInfoResponse{std::move(cached)};
  cache->SetRange(answer.Teams);
  std::vector<TeamMinimalInfo> teams;
  // Cached teams come first, then the fetched ones in the server's order, so callers must match by
  // id and not by position in teamIds. The first record of an id wins. as_const gives both
  // pointers one type, which the braced list needs.
  for (const std::vector<TeamMinimalInfo>* part : {&std::as_const(cached), &answer.Teams}) {
    for (const TeamMinimalInfo& team : *part) {
      const bool seen = std::any_of(teams.begin(), teams.end(), [&](const TeamMinimalInfo& t) { return t.id == team.id; });
      if (!seen) teams.push_back(team);
    }
  }
  co_return GetTeamsMinimalInfoResponse{std::move(teams)};
}

Task<GetAvailableTeamsResponse> TeamService::GetAvailableTeamsAsync(std::string gameId, int64_t userLevel,
                                                                    Language language, CancellationToken token) {
  co_return co_await Send<GetAvailableTeamsResponse>("/Team/GetAvailableTeams", AvailableBody(gameId, userLevel, language),
                                                     gameId, std::move(token));
}

Task<GetCurrentTeamMembersResponse> TeamService::GetCurrentTeamMembersAsync(std::string gameId,
                                                                            CancellationToken token) {
  GetCurrentTeamMembersResponse answer = co_await Send<GetCurrentTeamMembersResponse>(
      "/Team/GetCurrentTeamMembers", GameBody(gameId), gameId, std::move(token));
  // Sorted whatever the status says; an empty list passes through unchanged.
  SortMembers(answer.Members);
  co_return answer;
}

Task<SearchTeamsByNameResponse> TeamService::SearchTeamsByNameAsync(std::string gameId, std::string name,
                                                                    CancellationToken token) {
  co_return co_await Send<SearchTeamsByNameResponse>("/Team/SearchTeamsByName", NameBody(gameId, name), gameId,
                                                     std::move(token));
}

}  // namespace Brovik::GameServices::Team
