#pragma once
/// The login client of the user service: the four logins, and the login
/// state of the last successful one (game id, user id, token) that the other
/// clients read for their token header. The state lives in memory only, so
/// every process starts logged out. Each successful login is announced on
/// IUserAuthenticatedStream, replayed to late subscribers.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/types.h"
#include "engine/tasks/task.h"
#include "foundations/streams/observable_contract.h"
#include "platform/net/http_service.h"
#include "services/clients/user/user_configs.h"
#include "services/clients/user/user_models.h"

namespace Brovik::GameServices::User {

/// No login has succeeded yet.
class UserNotAuthenticatedException : public std::runtime_error {
 public:
  UserNotAuthenticatedException() : std::runtime_error("Exception of type 'UserNotAuthenticatedException' was thrown.") {}
};

/// Where the device id sent with every login comes from; read afresh each time.
class IDeviceIdentifier {
 public:
  virtual ~IDeviceIdentifier() = default;
  virtual std::string DeviceUniqueIdentifier() const = 0;
};

/// The desktop's per-application identifier of this machine.
class DesktopDeviceIdentifier final : public IDeviceIdentifier {
 public:
  using Interfaces = engine::di::Interfaces<IDeviceIdentifier>;
  std::string DeviceUniqueIdentifier() const override;
};

class IUserAuthenticatedStream : public virtual ::Common::IObservable<engine::rx::Unit> {};

class IAuthenticationService {
 public:
  virtual ~IAuthenticationService() = default;
  /// Each raises UserNotAuthenticatedException before the first login.
  virtual std::string GetGameId() const = 0;
  virtual std::string GetUserId() const = 0;
  virtual std::string GetUserToken() const = 0;
  virtual engine::tasks::Task<LoginResponse> LoginAsync(std::string gameId, std::string userGameId,
                                                        engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<GoogleLoginResponse> GoogleLoginAsync(std::string gameId, std::string googleToken,
                                                                    engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<AppleLoginResponse> AppleLoginAsync(std::string gameId, std::string appleToken,
                                                                  engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<AppleQuickLoginResponse> AppleQuickLoginAsync(std::string gameId, std::string appleId,
                                                                            std::string quickToken,
                                                                            engine::tasks::CancellationToken token) = 0;
};

class AuthenticationService final : public IAuthenticationService,
                                    public IUserAuthenticatedStream,
                                    public engine::di::IDisposable {
 public:
  using Inject = engine::di::Deps<IUserServiceConfig, Common::Net::Http::Services::IHttpService, IDeviceIdentifier>;
  using Interfaces = engine::di::Interfaces<IAuthenticationService, IUserAuthenticatedStream>;

  AuthenticationService(std::shared_ptr<IUserServiceConfig> config,
                        std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                        std::shared_ptr<IDeviceIdentifier> deviceIdentifier);

  std::string GetGameId() const override;
  std::string GetUserId() const override;
  std::string GetUserToken() const override;
  engine::tasks::Task<LoginResponse> LoginAsync(std::string gameId, std::string userGameId,
                                                engine::tasks::CancellationToken token) override;
  engine::tasks::Task<GoogleLoginResponse> GoogleLoginAsync(std::string gameId, std::string googleToken,
                                                            engine::tasks::CancellationToken token) override;
  engine::tasks::Task<AppleLoginResponse> AppleLoginAsync(std::string gameId, std::string appleToken,
                                                          engine::tasks::CancellationToken token) override;
  engine::tasks::Task<AppleQuickLoginResponse> AppleQuickLoginAsync(std::string gameId, std::string appleId,
                                                                    std::string quickToken,
                                                                    engine::tasks::CancellationToken token) override;

  void Dispose() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;

 private:
  template <class TResponse, class TRequest>
  engine::tasks::Task<TResponse> Login(const char* path, std::string gameId, TRequest request,
                                       engine::tasks::CancellationToken token);

  engine::rx::ReplaySubject<engine::rx::Unit> userAuthenticatedSubject;
  std::shared_ptr<IUserServiceConfig> config;
  std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService;
  std::shared_ptr<IDeviceIdentifier> deviceIdentifier;
  std::optional<std::string> gId;
  std::optional<std::string> userId;
  std::optional<std::string> userToken;
};

}  // namespace Brovik::GameServices::User
