#include "services/clients/team_leaderboard/team_leaderboard_service.h"

#include <algorithm>

#include "engine/di/container.h"
#include "engine/io/data_paths.h"
#include "engine/io/web_transport.h"
#include "platform/net/http_exceptions.h"
#include "services/clients/user/user_service_installer.h"

namespace Brovik::GameServices::TeamLeaderboard {

using Common::Net::Http::Exceptions::ResponseErrorException;

TeamLeaderboardService::TeamLeaderboardService(std::shared_ptr<ITeamLeaderboardServiceConfig> config,
                                               std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                                               std::shared_ptr<ScoreCache> addScoreCache,
                                               std::shared_ptr<User::IAuthenticationService> authenticationService)
    : config(std::move(config)),
      httpService(std::move(httpService)),
      addScoreCache(std::move(addScoreCache)),
      authenticationService(std::move(authenticationService)) {}

template <class TAnswer>
Task<TAnswer> TeamLeaderboardService::Send(const char* path, std::string body, TagPairs query, CancellationToken token) {
  // Read inside the coroutine, so a missing login fails the task before anything is sent.
  FrameRequest frame{config->EndpointBaseUrl() + path, std::move(body), config->ResponseTimeout(),
                     AuthenticationHelper::GetUserTokenHeader(authenticationService->GetUserToken()), std::move(query)};
  co_return co_await SendFrame<ResponseBaseStatus, TAnswer>(httpService, std::move(frame), std::move(token));
}

namespace {
// Outside the coroutines: GCC 12 mishandles braced temporaries inside a coroutine body.
std::string TeamSeasonBody(const std::string& gameId, int32_t seasonId, const std::string& teamId) {
  return nlohmann::json{{"gid", gameId}, {"sid", seasonId}, {"tid", teamId}}.dump();
}
std::string TopBody(const std::string& gameId, const std::optional<std::string>& teamId) {
  nlohmann::json body{{"gid", gameId}};
  if (teamId) body["tid"] = *teamId;
  return body.dump();
}
std::string TeamScoreBody(const std::string& gameId, int32_t seasonId, const std::string& teamId, double score,
                          std::optional<int64_t> level) {
  nlohmann::json body{{"gid", gameId}, {"sid", seasonId}, {"tid", teamId}, {"s", score}};
  if (level) body["ul"] = *level;
  return body.dump();
}
}  // namespace

Task<GetCurrentTeamGroupResponse> TeamLeaderboardService::GetCurrentGroupAsync(std::string gameId, int32_t seasonId,
                                                                               std::string teamId,
                                                                               CancellationToken token) {
  GetCurrentTeamGroupResponse answer = co_await Send<GetCurrentTeamGroupResponse>(
      "/TeamLeaderboard/GetCurrentGroup", TeamSeasonBody(gameId, seasonId, teamId),
      QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), std::move(token));
  std::sort(answer.MemberScores.begin(), answer.MemberScores.end(), MemberOrder);
  std::stable_sort(answer.TeamScores.begin(), answer.TeamScores.end(), [](const TeamScore& a, const TeamScore& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    return a.LastPlayedTimestamp > b.LastPlayedTimestamp;
  });
  co_return answer;
}

Task<GetLastPeriodTeamResultResponse> TeamLeaderboardService::GetLastPeriodResultAsync(std::string gameId,
                                                                                       int32_t seasonId,
                                                                                       std::string teamId,
                                                                                       CancellationToken token) {
  GetLastPeriodTeamResultResponse answer = co_await Send<GetLastPeriodTeamResultResponse>(
      "/TeamLeaderboard/GetLastPeriodResult", TeamSeasonBody(gameId, seasonId, teamId),
      QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), std::move(token));
  std::sort(answer.MemberScores.begin(), answer.MemberScores.end(), RankedMemberOrder);
  std::stable_sort(answer.TeamScores.begin(), answer.TeamScores.end(),
                   [](const RankedTeamScore& a, const RankedTeamScore& b) { return a.Rank < b.Rank; });
  co_return answer;
}

Task<GetTopLeaderboardResponse> TeamLeaderboardService::GetTopLeaderboardAsync(std::string gameId,
                                                                               std::optional<std::string> teamId,
                                                                               CancellationToken token) {
  GetTopLeaderboardResponse answer = co_await Send<GetTopLeaderboardResponse>(
      "/TeamLeaderboard/GetTopLeaderboard", TopBody(gameId, teamId), QueryStringTagHelper::GetGameIdTag(gameId),
      std::move(token));
  std::stable_sort(answer.TeamScores.begin(), answer.TeamScores.end(),
                   [](const TopRankedScore& a, const TopRankedScore& b) { return a.Rank < b.Rank; });
  co_return answer;
}

Task<AddTeamScoreResponse> TeamLeaderboardService::AddTeamScoreAsync(std::string gameId, std::string teamId,
                                                                     int32_t seasonId, double score,
                                                                     std::optional<int64_t> userLevel,
                                                                     CancellationToken token) {
  co_return co_await Send<AddTeamScoreResponse>(
      "/TeamLeaderboard/AddTeamScore", TeamScoreBody(gameId, seasonId, teamId, score, userLevel),
      QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), std::move(token));
}

Task<> TeamLeaderboardService::RetryFailedAddTeamScores(CancellationToken token) {
  return ResendWaitingScores<ResponseErrorException<ResponseBaseStatus>>(
      isSendingScore, *addScoreCache, *authenticationService,
      [](const AddTeamScoreInfo& entry) { return entry.gid + '\n' + entry.tid + '\n' + std::to_string(entry.sid); },
      [this, token](const AddTeamScoreInfo& entry, double sum) {
        return AddTeamScoreAsync(entry.gid, entry.tid, entry.sid, sum, std::nullopt, token);
      });
}

CacheSettings AddTeamScoreRetryCacheSettings(ServiceEnvironment environment) {
  return ScoreRetryCacheSettings(environment, "add-team-score-retry-info.json");
}

namespace {
class TeamRetryPace final : public IAddTeamScoreRetryProcessorConfig {
 public:
  explicit TeamRetryPace(ServiceEnvironment environment) : environment_(environment) {}
  bool Enabled() const override { return true; }
  engine::core::TimeSpan RetryInterval() const override { return ScoreRetryInterval(environment_); }

 private:
  ServiceEnvironment environment_;
};
}  // namespace

void TeamLeaderboardServiceInstaller::InstallBindings(engine::di::Container& container) {
  BindSharedClientParts(container);
  container.BindInterfacesAndSelfTo<TeamLeaderboardService>().AsSingle().NonLazy();
  container.BindInterfacesTo<Common::Cache::LocalCache::Cache<AddTeamScoreInfo>>().AsSingle().NonLazy();
  container.BindInterfacesTo<AddTeamScoreRetryProcessor>().AsSingle().NonLazy();
}

void TeamLeaderboardServiceConfigInstaller::InstallBindings(engine::di::Container& container) {
  const ServiceEnvironment environment = environment_;
  container.Bind<ITeamLeaderboardServiceConfig>()
      .FromInstance(std::make_shared<TeamLeaderboardServiceConfig>(environment))
      .AsSingle()
      .NonLazy();
  container.Bind<IAddTeamScoreRetryProcessorConfig>()
      .FromInstance(std::make_shared<TeamRetryPace>(environment))
      .AsSingle()
      .NonLazy();
  container.Bind<Common::Cache::LocalCache::ICacheConfig<AddTeamScoreInfo>>()
      .FromMethod([environment](const engine::di::InjectContext& context) {
        return std::make_shared<EnvironmentCacheConfig<AddTeamScoreInfo>>(
            context.GetContainer().Resolve<engine::io::DataPaths>()->persistentDataPath, environment,
            AddTeamScoreRetryCacheSettings(environment));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Brovik::GameServices::TeamLeaderboard
