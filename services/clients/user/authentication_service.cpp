#include "services/clients/user/authentication_service.h"

#include "engine/sdk/device_identity.h"

namespace Brovik::GameServices::User {

std::string DesktopDeviceIdentifier::DeviceUniqueIdentifier() const {
  return engine::sdk::ReadDesktopDeviceIdentity("velmora").deviceUniqueIdentifier;
}

AuthenticationService::AuthenticationService(std::shared_ptr<IUserServiceConfig> config,
                                             std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                                             std::shared_ptr<IDeviceIdentifier> deviceIdentifier)
    : config(std::move(config)), httpService(std::move(httpService)), deviceIdentifier(std::move(deviceIdentifier)) {}

namespace {
const std::string& ValueOrThrow(const std::optional<std::string>& value) {
  if (!value) throw UserNotAuthenticatedException();
  return *value;
}
}  // namespace

std::string AuthenticationService::GetGameId() const { return ValueOrThrow(gId); }
std::string AuthenticationService::GetUserId() const { return ValueOrThrow(userId); }
std::string AuthenticationService::GetUserToken() const { return ValueOrThrow(userToken); }

template <class TResponse, class TRequest>
engine::tasks::Task<TResponse> AuthenticationService::Login(const char* path, std::string gameId, TRequest request,
                                                            engine::tasks::CancellationToken token) {
  FrameRequest frame{config->EndpointBaseUrl() + path, nlohmann::json(request).dump(), config->ResponseTimeout(),
                     std::nullopt, QueryStringTagHelper::GetGameIdTag(gameId)};
  TResponse response =
      co_await SendFrame<ResponseBaseStatus, TResponse>(httpService, std::move(frame), std::move(token));
  // A login without an id or a token is no login: what came before it stays the
  // player's only until here, as each value is replaced in turn.
  gId = gameId;
  if (response.uid.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'val')");
  userId = response.uid;
  if (response.ut.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'val')");
  userToken = response.ut;
  userAuthenticatedSubject.OnNext(engine::rx::Unit{});
  co_return response;
}

engine::tasks::Task<LoginResponse> AuthenticationService::LoginAsync(std::string gameId, std::string userGameId,
                                                                     engine::tasks::CancellationToken token) {
  LoginRequest request{gameId, std::move(userGameId), deviceIdentifier->DeviceUniqueIdentifier()};
  return Login<LoginResponse>("/User/Login", std::move(gameId), std::move(request), std::move(token));
}

engine::tasks::Task<GoogleLoginResponse> AuthenticationService::GoogleLoginAsync(
    std::string gameId, std::string googleToken, engine::tasks::CancellationToken token) {
  GoogleLoginRequest request{gameId, std::move(googleToken), deviceIdentifier->DeviceUniqueIdentifier()};
  return Login<GoogleLoginResponse>("/Login/GoogleLogin", std::move(gameId), std::move(request), std::move(token));
}

engine::tasks::Task<AppleLoginResponse> AuthenticationService::AppleLoginAsync(std::string gameId,
                                                                               std::string appleToken,
                                                                               engine::tasks::CancellationToken token) {
  AppleLoginRequest request{gameId, std::move(appleToken), deviceIdentifier->DeviceUniqueIdentifier()};
  return Login<AppleLoginResponse>("/Login/AppleLogin", std::move(gameId), std::move(request), std::move(token));
}

engine::tasks::Task<AppleQuickLoginResponse> AuthenticationService::AppleQuickLoginAsync(
    std::string gameId, std::string appleId, std::string quickToken, engine::tasks::CancellationToken token) {
  AppleQuickLoginRequest request{gameId, std::move(appleId), std::move(quickToken),
                                 deviceIdentifier->DeviceUniqueIdentifier()};
  return Login<AppleQuickLoginResponse>("/Login/AppleQuickLogin", std::move(gameId), std::move(request),
                                        std::move(token));
}

void AuthenticationService::Dispose() { userAuthenticatedSubject.OnCompleted(); }

engine::rx::Disposable AuthenticationService::SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) {
  return userAuthenticatedSubject.AsObservable().SubscribeObserver(std::move(observer));
}

}  // namespace Brovik::GameServices::User
