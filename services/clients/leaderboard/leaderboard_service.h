#pragma once
/// The client of the individual leaderboard service: the server's version,
/// seasons (kept only when their filters accept the caller's), reward
/// configurations, score posts, groups, status and period results. A score
/// the server did not take goes to the retry cache, saved at once, and
/// RetryFailedAddScores resends what waits there, summed per game and season.
/// Score writes (posts and resends) run one at a time, and so do status reads.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "platform/io/cache.h"
#include "platform/net/http_service.h"
#include "services/clients/leaderboard/leaderboard_configs.h"
#include "services/clients/leaderboard/leaderboard_models.h"
#include "services/clients/user/authentication_service.h"

namespace Brovik::GameServices::Leaderboard {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

class ILeaderboardService {
 public:
  virtual ~ILeaderboardService() = default;
  virtual Task<GetServerStatusResponse> GetServerStatusAsync(std::string gameId, CancellationToken token) = 0;
  /// Raises std::invalid_argument naming "filters" for no filter list.
  virtual Task<GetActiveSeasonsResponse> GetActiveSeasonsAsync(std::string gameId, LeaderboardType type,
                                                               std::optional<std::vector<Filter>> filters,
                                                               CancellationToken token) = 0;
  virtual Task<GetNextSeasonsResponse> GetNextSeasonsAsync(std::string gameId, LeaderboardType type,
                                                           std::vector<Filter> filters, CancellationToken token) = 0;
  virtual Task<GetSeasonResponse> GetSeasonAsync(std::string gameId, int32_t seasonId, CancellationToken token) = 0;
  virtual Task<GetRewardConfigurationResponse> GetRewardConfigurationAsync(std::string gameId, int32_t rewardId,
                                                                           CancellationToken token) = 0;
  virtual Task<std::map<int32_t, AddScoreResponse>> AddScoreAsync(std::string gameId, std::vector<int32_t> seasonIds,
                                                                  double score, CancellationToken token) = 0;
  virtual Task<GetCurrentGroupResponse> GetCurrentGroupAsync(std::string gameId, int32_t seasonId,
                                                             CancellationToken token) = 0;
  virtual Task<GetUserStatusResponse> GetUserStatusAsync(std::string gameId, std::optional<int32_t> seasonId,
                                                         CancellationToken token) = 0;
  virtual Task<GetLastPeriodResultResponse> GetLastPeriodResultAsync(std::string gameId, int32_t seasonId,
                                                                     CancellationToken token) = 0;
  virtual Task<SetResultDisplayedResponse> SetResultDisplayedAsync(std::string gameId, int32_t seasonId,
                                                                   CancellationToken token) = 0;
};

class LeaderboardService final : public ILeaderboardService {
 public:
  using ScoreCache = Common::Cache::LocalCache::ICache<AddScoreInfo>;
  using Inject = engine::di::Deps<ILeaderboardServiceConfig, Common::Net::Http::Services::IHttpService, ScoreCache,
                                  User::IAuthenticationService>;
  using Interfaces = engine::di::Interfaces<ILeaderboardService>;

  LeaderboardService(std::shared_ptr<ILeaderboardServiceConfig> config,
                     std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                     std::shared_ptr<ScoreCache> addScoreCache,
                     std::shared_ptr<User::IAuthenticationService> authenticationService);

  Task<GetServerStatusResponse> GetServerStatusAsync(std::string gameId, CancellationToken token) override;
  Task<GetActiveSeasonsResponse> GetActiveSeasonsAsync(std::string gameId, LeaderboardType type,
                                                       std::optional<std::vector<Filter>> filters,
                                                       CancellationToken token) override;
  Task<GetNextSeasonsResponse> GetNextSeasonsAsync(std::string gameId, LeaderboardType type,
                                                   std::vector<Filter> filters, CancellationToken token) override;
  Task<GetSeasonResponse> GetSeasonAsync(std::string gameId, int32_t seasonId, CancellationToken token) override;
  Task<GetRewardConfigurationResponse> GetRewardConfigurationAsync(std::string gameId, int32_t rewardId,
                                                                   CancellationToken token) override;
  Task<std::map<int32_t, AddScoreResponse>> AddScoreAsync(std::string gameId, std::vector<int32_t> seasonIds,
                                                          double score, CancellationToken token) override;
  Task<GetCurrentGroupResponse> GetCurrentGroupAsync(std::string gameId, int32_t seasonId,
                                                     CancellationToken token) override;
  Task<GetUserStatusResponse> GetUserStatusAsync(std::string gameId, std::optional<int32_t> seasonId,
                                                 CancellationToken token) override;
  Task<GetLastPeriodResultResponse> GetLastPeriodResultAsync(std::string gameId, int32_t seasonId,
                                                             CancellationToken token) override;
  Task<SetResultDisplayedResponse> SetResultDisplayedAsync(std::string gameId, int32_t seasonId,
                                                           CancellationToken token) override;

  /// One season's score post; only the envelope decides failure.
  Task<AddScoreResponse> AddScore(std::string gameId, int32_t seasonId, double score, CancellationToken token);
  /// Resends the waiting scores of the logged-in player; never fails for a failed post.
  Task<> RetryFailedAddScores(CancellationToken token);

  bool IsSendingScore() const { return isSendingScore; }

 private:
  FrameRequest Frame(const char* path, std::string body, TagPairs query, bool withToken) const;
  template <class TAnswer>
  Task<TAnswer> Send(FrameRequest frame, CancellationToken token);
  Task<std::map<int32_t, AddScoreResponse>> SendScores(std::string gameId, std::vector<int32_t> seasonIds,
                                                       double score, std::string userId, CancellationToken token);

  std::shared_ptr<ILeaderboardServiceConfig> config;
  std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService;
  std::shared_ptr<ScoreCache> addScoreCache;
  std::shared_ptr<User::IAuthenticationService> authenticationService;
  bool isSendingScore = false;
  bool isGettingUserStatus = false;
};

}  // namespace Brovik::GameServices::Leaderboard
