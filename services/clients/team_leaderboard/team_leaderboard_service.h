#pragma once
/// The client of the team leaderboards (served by the leaderboard host): a
/// team's current group, its last period's result and the top teams, plus
/// the resend of team scores waiting in the team score retry cache. Nothing
/// in the game adds to that cache yet; the resend serves what a file holds.

#include <memory>
#include <optional>
#include <string>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/tasks/task.h"
#include "platform/io/cache.h"
#include "platform/net/http_service.h"
#include "services/clients/team_leaderboard/team_leaderboard_models.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/score_resend.h"
#include "services/clients/user/user_configs.h"

namespace Brovik::GameServices::TeamLeaderboard {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

class ITeamLeaderboardServiceConfig {
 public:
  virtual ~ITeamLeaderboardServiceConfig() = default;
  virtual std::string EndpointBaseUrl() const = 0;
  virtual engine::core::TimeSpan ResponseTimeout() const = 0;
};

class IAddTeamScoreRetryProcessorConfig {
 public:
  virtual ~IAddTeamScoreRetryProcessorConfig() = default;
  virtual bool Enabled() const = 0;
  virtual engine::core::TimeSpan RetryInterval() const = 0;
};

class ITeamLeaderboardService {
 public:
  virtual ~ITeamLeaderboardService() = default;
  virtual Task<GetCurrentTeamGroupResponse> GetCurrentGroupAsync(std::string gameId, int32_t seasonId,
                                                                 std::string teamId, CancellationToken token) = 0;
  virtual Task<GetLastPeriodTeamResultResponse> GetLastPeriodResultAsync(std::string gameId, int32_t seasonId,
                                                                         std::string teamId,
                                                                         CancellationToken token) = 0;
  /// No team id leaves "tid" out of the body; an empty one sends it empty.
  virtual Task<GetTopLeaderboardResponse> GetTopLeaderboardAsync(std::string gameId, std::optional<std::string> teamId,
                                                                 CancellationToken token) = 0;
};

class TeamLeaderboardService final : public ITeamLeaderboardService {
 public:
  using ScoreCache = Common::Cache::LocalCache::ICache<AddTeamScoreInfo>;
  using Inject = engine::di::Deps<ITeamLeaderboardServiceConfig, Common::Net::Http::Services::IHttpService,
                                  ScoreCache, User::IAuthenticationService>;
  using Interfaces = engine::di::Interfaces<ITeamLeaderboardService>;

  TeamLeaderboardService(std::shared_ptr<ITeamLeaderboardServiceConfig> config,
                         std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                         std::shared_ptr<ScoreCache> addScoreCache,
                         std::shared_ptr<User::IAuthenticationService> authenticationService);

  Task<GetCurrentTeamGroupResponse> GetCurrentGroupAsync(std::string gameId, int32_t seasonId, std::string teamId,
                                                         CancellationToken token) override;
  Task<GetLastPeriodTeamResultResponse> GetLastPeriodResultAsync(std::string gameId, int32_t seasonId,
                                                                 std::string teamId, CancellationToken token) override;
  Task<GetTopLeaderboardResponse> GetTopLeaderboardAsync(std::string gameId, std::optional<std::string> teamId,
                                                         CancellationToken token) override;

  /// Resends the logged-in player's waiting team scores, summed per game,
  /// team and season, without their level; never fails for a failed post.
  Task<> RetryFailedAddTeamScores(CancellationToken token);
  /// One team score post; "ul" only with a level.
  Task<AddTeamScoreResponse> AddTeamScoreAsync(std::string gameId, std::string teamId, int32_t seasonId, double score,
                                               std::optional<int64_t> userLevel, CancellationToken token);

 private:
  template <class TAnswer>
  Task<TAnswer> Send(const char* path, std::string body, TagPairs query, CancellationToken token);

  std::shared_ptr<ITeamLeaderboardServiceConfig> config;
  std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService;
  std::shared_ptr<ScoreCache> addScoreCache;
  std::shared_ptr<User::IAuthenticationService> authenticationService;
  bool isSendingScore = false;
};

class AddTeamScoreRetryProcessor final
    : public ScoreRetryProcessor<TeamLeaderboardService, AddTeamScoreInfo, IAddTeamScoreRetryProcessorConfig,
                                 &TeamLeaderboardService::RetryFailedAddTeamScores> {
 public:
  using Inject = engine::di::Deps<IAddTeamScoreRetryProcessorConfig, TeamLeaderboardService, CacheLoadedStream,
                                  User::IUserAuthenticatedStream, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<>;
  using ScoreRetryProcessor::ScoreRetryProcessor;
};

/// The leaderboard host, 30 seconds to answer.
class TeamLeaderboardServiceConfig final : public ITeamLeaderboardServiceConfig {
 public:
  using Interfaces = engine::di::Interfaces<ITeamLeaderboardServiceConfig>;
  explicit TeamLeaderboardServiceConfig(ServiceEnvironment environment) : environment_(environment) {}
  std::string EndpointBaseUrl() const override { return LeaderboardHostBaseUrl(environment_); }
  engine::core::TimeSpan ResponseTimeout() const override { return engine::core::TimeSpan::FromSecondsExact(30); }

 private:
  ServiceEnvironment environment_;
};

/// The client (also as itself), the team score retry cache and its processor.
class TeamLeaderboardServiceInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// Binds the endpoint, the retry pace (5 seconds in Local and Dev, 30 in
/// Stage and Prod) and the retry cache's settings (encrypted outside Local).
class TeamLeaderboardServiceConfigInstaller final : public engine::di::Installer {
 public:
  explicit TeamLeaderboardServiceConfigInstaller(ServiceEnvironment environment) : environment_(environment) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  ServiceEnvironment environment_;
};

CacheSettings AddTeamScoreRetryCacheSettings(ServiceEnvironment environment);

}  // namespace Brovik::GameServices::TeamLeaderboard
