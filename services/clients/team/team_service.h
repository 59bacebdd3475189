/*
 * Declares the team client in three layers: ITeamServiceConfig says where and how long to call,
 * ITeamService is what callers depend on, and TeamService joins them with the HTTP service, the
 * cache and the login. Each public method returns a Task that ends with the decoded answer or with
 * the error that stopped it. Inject lists the parts the container passes to the constructor.
 */
#pragma once
/// The client of the team service (served by the leaderboard host): the
/// player's team and its members, teams to join, a search by name, and short
/// team records through the team cache. Every call acts for the player and
/// sends the token, apart from short records that are all cached.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "platform/io/cache.h"
#include "platform/net/http_service.h"
#include "services/clients/team/team_models.h"
#include "services/clients/user/authentication_service.h"

namespace Brovik::GameServices::Team {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

// Asked again for every request, so a changed address or timeout applies from the next call on.
class ITeamServiceConfig {
 public:
  virtual ~ITeamServiceConfig() = default;
  // Paths that begin with a slash are appended as they are, so a trailing slash here would be
  // doubled.
  virtual std::string EndpointBaseUrl() const = 0;
  virtual engine::core::TimeSpan ResponseTimeout() const = 0;
};

// Strings and lists are taken by value because a coroutine may still need them after the caller's
// own objects are gone.
class ITeamService {
 public:
  virtual ~ITeamService() = default;
  // TeamInfo is none for a player without a team; otherwise its members come sorted.
  virtual Task<GetCurrentTeamInfoResponse> GetCurrentTeamInfoAsync(std::string gameId, CancellationToken token) = 0;
  // Ids that neither the cache nor the server knows are left out, so the answer can be shorter
  // than the list asked for.
  virtual Task<GetTeamsMinimalInfoResponse> GetTeamsMinimalInfoAsync(std::string gameId, std::vector<std::string> teamIds,
                                                                     CancellationToken token) = 0;
  virtual Task<GetAvailableTeamsResponse> GetAvailableTeamsAsync(std::string gameId, int64_t userLevel,
                                                                 Language language, CancellationToken token) = 0;
  // Status tells a player without a team apart from a team with no members listed.
  virtual Task<GetCurrentTeamMembersResponse> GetCurrentTeamMembersAsync(std::string gameId,
                                                                         CancellationToken token) = 0;
  virtual Task<SearchTeamsByNameResponse> SearchTeamsByNameAsync(std::string gameId, std::string name,
                                                                 CancellationToken token) = 0;
};

class TeamService final : public ITeamService {
 public:
  using TeamCache = Common::Cache::LocalCache::ICache<TeamMinimalInfo>;
  using Inject = engine::di::Deps<ITeamServiceConfig, Common::Net::Http::Services::IHttpService, TeamCache,
                                  User::IAuthenticationService>;
  using Interfaces = engine::di::Interfaces<ITeamService>;

  // The parameters stand in the same order as the types in Inject; change both together.
  TeamService(std::shared_ptr<ITeamServiceConfig> config,
              std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService, std::shared_ptr<TeamCache> cache,
              std::shared_ptr<User::IAuthenticationService> authenticationService);

  Task<GetCurrentTeamInfoResponse> GetCurrentTeamInfoAsync(std::string gameId, CancellationToken token) override;
  Task<GetTeamsMinimalInfoResponse> GetTeamsMinimalInfoAsync(std::string gameId, std::vector<std::string> teamIds,
                                                             CancellationToken token) override;
  Task<GetAvailableTeamsResponse> GetAvailableTeamsAsync(std::string gameId, int64_t userLevel, Language language,
                                                         CancellationToken token) override;
  Task<GetCurrentTeamMembersResponse> GetCurrentTeamMembersAsync(std::string gameId, CancellationToken token) override;
  Task<SearchTeamsByNameResponse> SearchTeamsByNameAsync(std::string gameId, std::string name,
                                                         CancellationToken token) override;

 private:
  // Defined in the source file, which is enough because only the methods there use it.
  template <class TAnswer>
  Task<TAnswer> Send(const char* path, std::string body, std::string gameId, CancellationToken token);

  std::shared_ptr<ITeamServiceConfig> config;
  std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService;
  // Used by GetTeamsMinimalInfoAsync alone; the other calls go to the server every time.
  std::shared_ptr<TeamCache> cache;
  std::shared_ptr<User::IAuthenticationService> authenticationService;
};

}  // namespace Brovik::GameServices::Team
