#include "services/clients/leaderboard/leaderboard_service.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/guid.h"
#include "engine/tasks/waits.h"
#include "platform/net/http_exceptions.h"
#include "services/clients/user/score_resend.h"

namespace Brovik::GameServices::Leaderboard {

using Common::Net::Http::Exceptions::ResponseErrorException;
using engine::tasks::OperationCanceledException;

LeaderboardService::LeaderboardService(std::shared_ptr<ILeaderboardServiceConfig> config,
                                       std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                                       std::shared_ptr<ScoreCache> addScoreCache,
                                       std::shared_ptr<User::IAuthenticationService> authenticationService)
    : config(std::move(config)),
      httpService(std::move(httpService)),
      addScoreCache(std::move(addScoreCache)),
      authenticationService(std::move(authenticationService)) {}

FrameRequest LeaderboardService::Frame(const char* path, std::string body, TagPairs query, bool withToken) const {
  std::optional<TagPairs> headers;
  if (withToken) headers = AuthenticationHelper::GetUserTokenHeader(authenticationService->GetUserToken());
  return FrameRequest{config->EndpointBaseUrl() + path, std::move(body), config->ResponseTimeout(), std::move(headers),
                      std::move(query)};
}

template <class TAnswer>
Task<TAnswer> LeaderboardService::Send(FrameRequest frame, CancellationToken token) {
  return SendFrame<ResponseBaseStatus, TAnswer>(httpService, std::move(frame), std::move(token));
}

namespace {
// Bodies are built outside the coroutines: GCC 12 miscompiles braced JSON
// initialisers inside a coroutine body.
std::string GameTypeBody(const std::string& gameId, LeaderboardType type) {
  return nlohmann::json{{"gid", gameId}, {"lt", static_cast<int32_t>(type)}}.dump();
}
std::string SeasonBody(int32_t seasonId) { return nlohmann::json{{"sid", seasonId}}.dump(); }
std::string RewardBody(int32_t rewardId) { return nlohmann::json{{"rcid", rewardId}}.dump(); }
std::string ScoreBody(const std::string& gameId, int32_t seasonId, double score) {
  return nlohmann::json{{"gid", gameId}, {"sid", seasonId}, {"s", score}}.dump();
}
std::string GameSeasonBody(const std::string& gameId, int32_t seasonId) {
  return nlohmann::json{{"gid", gameId}, {"sid", seasonId}}.dump();
}
std::string GameBody(const std::string& gameId) { return nlohmann::json{{"gid", gameId}}.dump(); }
std::string ScoreArgumentText(double score) { return nlohmann::json(score).dump() + " (Parameter 'score')"; }
}  // namespace

Task<GetServerStatusResponse> LeaderboardService::GetServerStatusAsync(std::string gameId, CancellationToken token) {
  FrameRequest frame = Frame("/Status/GetServerStatus", "", QueryStringTagHelper::GetGameIdTag(gameId), false);
  frame.plain = true;
  co_return co_await Send<GetServerStatusResponse>(std::move(frame), std::move(token));
}

Task<GetActiveSeasonsResponse> LeaderboardService::GetActiveSeasonsAsync(std::string gameId, LeaderboardType type,
                                                                         std::optional<std::vector<Filter>> filters,
                                                                         CancellationToken token) {
  if (!filters) throw std::invalid_argument("Value cannot be null. (Parameter 'filters')");
  FrameRequest frame = Frame("/Config/GetActiveSeasons", GameTypeBody(gameId, type),
            QueryStringTagHelper::GetGameIdTag(gameId), false);
  GetActiveSeasonsResponse answer = co_await Send<GetActiveSeasonsResponse>(std::move(frame), std::move(token));
  std::erase_if(answer.CurrentSeasons, [&](const ActiveSeason& season) { return !season.Filters.Matches(*filters); });
  if (answer.CurrentSeasons.empty()) answer.Status = GetActiveSeasonStatus::NoActiveSeason;
  co_return answer;
}

Task<GetNextSeasonsResponse> LeaderboardService::GetNextSeasonsAsync(std::string gameId, LeaderboardType type,
                                                                     std::vector<Filter> filters,
                                                                     CancellationToken token) {
  FrameRequest frame = Frame("/Config/GetNextSeasons", GameTypeBody(gameId, type),
            QueryStringTagHelper::GetGameIdTag(gameId), false);
  GetNextSeasonsResponse answer = co_await Send<GetNextSeasonsResponse>(std::move(frame), std::move(token));
  std::erase_if(answer.NextSeasons, [&](const NextSeasonId& season) { return !season.Filters.Matches(filters); });
  if (answer.NextSeasons.empty()) answer.Status = GetNextSeasonStatus::NoNextSeason;
  co_return answer;
}

Task<GetSeasonResponse> LeaderboardService::GetSeasonAsync(std::string gameId, int32_t seasonId,
                                                           CancellationToken token) {
  FrameRequest frame = Frame("/Config/GetSeason", SeasonBody(seasonId),
            QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), false);
  co_return co_await Send<GetSeasonResponse>(std::move(frame), std::move(token));
}

Task<GetRewardConfigurationResponse> LeaderboardService::GetRewardConfigurationAsync(std::string gameId,
                                                                                     int32_t rewardId,
                                                                                     CancellationToken token) {
  FrameRequest frame = Frame("/Config/GetReward", RewardBody(rewardId), QueryStringTagHelper::GetGameIdTag(gameId), false);
  co_return co_await Send<GetRewardConfigurationResponse>(std::move(frame), std::move(token));
}

Task<AddScoreResponse> LeaderboardService::AddScore(std::string gameId, int32_t seasonId, double score,
                                                    CancellationToken token) {
  FrameRequest frame = Frame("/Leaderboard/AddScore", ScoreBody(gameId, seasonId, score),
            QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), true);
  co_return co_await Send<AddScoreResponse>(std::move(frame), std::move(token));
}

Task<std::map<int32_t, AddScoreResponse>> LeaderboardService::AddScoreAsync(std::string gameId,
                                                                           std::vector<int32_t> seasonIds,
                                                                           double score, CancellationToken token) {
  // Negated, so NaN is refused as well.
  if (!(score >= 0)) throw std::invalid_argument(ScoreArgumentText(score));
  if (seasonIds.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'seasonIds')");
  // A season named twice is posted once: the player scored once.
  std::vector<int32_t> distinct;
  for (const int32_t id : seasonIds) {
    if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
  }
  std::string userId = authenticationService->GetUserId();
  co_await engine::tasks::WaitUntil([this] { return !isSendingScore; }, token);
  co_return co_await WithFlagSet<std::map<int32_t, AddScoreResponse>>(isSendingScore, [&] {
    return SendScores(gameId, distinct, score, userId, token);
  });
}

Task<std::map<int32_t, AddScoreResponse>> LeaderboardService::SendScores(std::string gameId,
                                                                        std::vector<int32_t> seasonIds, double score,
                                                                        std::string userId, CancellationToken token) {
  std::map<int32_t, AddScoreResponse> answers;
  for (size_t i = 0; i < seasonIds.size(); ++i) {
    std::exception_ptr failure;
    bool cancelled = false;
    try {
      answers[seasonIds[i]] = co_await AddScore(gameId, seasonIds[i], score, token);
    } catch (const OperationCanceledException&) {
      failure = std::current_exception();
      cancelled = true;
    } catch (...) {
      failure = std::current_exception();
    }
    if (!failure) continue;
    // A cancelled post may have reached the server, so only the seasons after it are kept.
    std::vector<AddScoreInfo> undelivered;
    for (size_t j = cancelled ? i + 1 : i; j < seasonIds.size(); ++j) {
      undelivered.push_back({engine::core::NewGuid(), gameId, seasonIds[j], userId, score});
    }
    addScoreCache->SetRange(undelivered);
    addScoreCache->Save();
    std::rethrow_exception(failure);
  }
  co_return answers;
}

Task<GetCurrentGroupResponse> LeaderboardService::GetCurrentGroupAsync(std::string gameId, int32_t seasonId,
                                                                       CancellationToken token) {
  FrameRequest frame = Frame("/Leaderboard/GetCurrentGroup", GameSeasonBody(gameId, seasonId),
            QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), true);
  GetCurrentGroupResponse answer = co_await Send<GetCurrentGroupResponse>(std::move(frame), std::move(token));
  std::stable_sort(answer.GroupScores.begin(), answer.GroupScores.end(), [](const UserScore& a, const UserScore& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    return a.LastPlayedTimestamp > b.LastPlayedTimestamp;
  });
  co_return answer;
}

Task<GetUserStatusResponse> LeaderboardService::GetUserStatusAsync(std::string gameId,
                                                                   std::optional<int32_t> seasonId,
                                                                   CancellationToken token) {
  co_await engine::tasks::WaitUntil([this] { return !isGettingUserStatus; }, token);
  co_return co_await WithFlagSet<GetUserStatusResponse>(isGettingUserStatus, [&] {
    return Send<GetUserStatusResponse>(
        seasonId ? Frame("/Leaderboard/GetUserStatus", GameSeasonBody(gameId, *seasonId),
                         QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, *seasonId), true)
                 : Frame("/Leaderboard/GetUserStatus", GameBody(gameId), QueryStringTagHelper::GetGameIdTag(gameId), true),
        token);
  });
}

Task<GetLastPeriodResultResponse> LeaderboardService::GetLastPeriodResultAsync(std::string gameId, int32_t seasonId,
                                                                               CancellationToken token) {
  FrameRequest frame = Frame("/Leaderboard/GetLastPeriodResult", GameSeasonBody(gameId, seasonId),
            QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), true);
  GetLastPeriodResultResponse answer = co_await Send<GetLastPeriodResultResponse>(std::move(frame), std::move(token));
  std::stable_sort(answer.Scores.begin(), answer.Scores.end(),
                   [](const RankedScore& a, const RankedScore& b) { return a.Rank < b.Rank; });
  co_return answer;
}

Task<SetResultDisplayedResponse> LeaderboardService::SetResultDisplayedAsync(std::string gameId, int32_t seasonId,
                                                                             CancellationToken token) {
  FrameRequest frame = Frame("/Leaderboard/SetResultDisplayed", GameSeasonBody(gameId, seasonId),
            QueryStringTagHelper::GetGameIdAndSeasonIdTags(gameId, seasonId), true);
  co_return co_await Send<SetResultDisplayedResponse>(std::move(frame), std::move(token));
}

Task<> LeaderboardService::RetryFailedAddScores(CancellationToken token) {
  return ResendWaitingScores<ResponseErrorException<ResponseBaseStatus>>(
      isSendingScore, *addScoreCache, *authenticationService,
      [](const AddScoreInfo& entry) { return entry.gid + '\n' + std::to_string(entry.sid); },
      [this, token](const AddScoreInfo& entry, double sum) { return AddScore(entry.gid, entry.sid, sum, token); });
}

}  // namespace Brovik::GameServices::Leaderboard
