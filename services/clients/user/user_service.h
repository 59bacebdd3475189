/*
 * Declares the contract callers depend on and the one class here that fulfils it. UserService
 * holds no profile state of its own: profiles live in the shared cache, the login in the
 * authentication service, and address and timeout in the configuration. Strings, id lists and
 * tokens are passed by value because the work goes on in coroutines, which may outlive the
 * caller's own variables.
 */
#pragma once
/// The profile client of the user service: the server's version, public
/// profiles (one or many, through the profile cache) and the logged-in
/// player's name and picture. A profile change the server accepts drops the
/// player's own cached profile, so the next read asks the server.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "platform/io/cache.h"
#include "platform/net/http_service.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/user_configs.h"
#include "services/clients/user/user_models.h"

namespace Brovik::GameServices::User {

// Each call takes the game id, which is sent along as a tag if a request goes out, and a
// cancellation token that is handed on to that request.
class IUserService {
 public:
  virtual ~IUserService() = default;
  virtual engine::tasks::Task<GetServerStatusResponse> GetServerStatusAsync(std::string gameId,
                                                                            engine::tasks::CancellationToken token) = 0;
  // The answer holds no user when the server knows no profile for the id, so test User() before
  // using it.
  virtual engine::tasks::Task<GetUserInfoResponse> GetUserInfoAsync(std::string gameId, std::string userId,
                                                                    engine::tasks::CancellationToken token) = 0;
  // Ids without a profile are simply absent from the answer, and its order need not be that of
  // userIds.
  virtual engine::tasks::Task<GetUsersInfoResponse> GetUsersInfoAsync(std::string gameId,
                                                                      std::vector<std::string> userIds,
                                                                      engine::tasks::CancellationToken token) = 0;
  // Changes the logged-in player only, which is why no user id is passed. Completion does not mean
  // acceptance: check Status() for the Success flag.
  virtual engine::tasks::Task<SetUserInfoResponse> SetUserNameAsync(std::string gameId, std::string name,
                                                                    engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<SetUserInfoResponse> SetUserPictureAsync(std::string gameId, std::string picture,
                                                                       engine::tasks::CancellationToken token) = 0;
};

// Inject lists the four contracts in the order the constructor takes them, so a new dependency has
// to be added in both places.
class UserService final : public IUserService {
 public:
  using UserCache = Common::Cache::LocalCache::ICache<UserInfo>;
  using Inject = engine::di::Deps<IUserServiceConfig, Common::Net::Http::Services::IHttpService, UserCache,
                                  IAuthenticationService>;
  using Interfaces = engine::di::Interfaces<IUserService>;

  UserService(std::shared_ptr<IUserServiceConfig> config,
              std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService, std::shared_ptr<UserCache> cache,
              std::shared_ptr<IAuthenticationService> authenticationService);

  engine::tasks::Task<GetServerStatusResponse> GetServerStatusAsync(std::string gameId,
                                                                    engine::tasks::CancellationToken token) override;
  engine::tasks::Task<GetUserInfoResponse> GetUserInfoAsync(std::string gameId, std::string userId,
                                                            engine::tasks::CancellationToken token) override;
  engine::tasks::Task<GetUsersInfoResponse> GetUsersInfoAsync(std::string gameId, std::vector<std::string> userIds,
                                                              engine::tasks::CancellationToken token) override;
  engine::tasks::Task<SetUserInfoResponse> SetUserNameAsync(std::string gameId, std::string name,
                                                            engine::tasks::CancellationToken token) override;
  engine::tasks::Task<SetUserInfoResponse> SetUserPictureAsync(std::string gameId, std::string picture,
                                                               engine::tasks::CancellationToken token) override;

 private:
  // Builds a request without sending it; withToken needs a logged-in player.
  FrameRequest Frame(const char* path, std::string body, const std::string& gameId, bool withToken) const;
  // Common path of both setters. The path is kept as a bare pointer, so pass a string literal or
  // other text that outlives the task.
  engine::tasks::Task<SetUserInfoResponse> SetProfile(const char* path, std::string body, std::string gameId,
                                                      engine::tasks::CancellationToken token);

  std::shared_ptr<IUserServiceConfig> config;
  std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService;
  // Shared with every other holder of the pointer, so entries stored or removed here change what
  // they see too.
  std::shared_ptr<UserCache> cache;
  std::shared_ptr<IAuthenticationService> authenticationService;
};

}  // namespace Brovik::GameServices::User
