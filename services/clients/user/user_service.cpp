/*
 * Sends the profile client's requests and keeps the profile cache in step with the answers. Frame
 * gives a request its address, timeout, game id tag and, for profile changes, the login token;
 * SendFrame then delivers the typed answer. The two profile reads look in the cache first and
 * store what the server returns. The two setters share SetProfile, which removes the player's own
 * entry once a change is accepted.
 */
#include "services/clients/user/user_service.h"

#include <algorithm>
#include <utility>

namespace Brovik::GameServices::User {

UserService::UserService(std::shared_ptr<IUserServiceConfig> config,
                         std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                         std::shared_ptr<UserCache> cache,
                         std::shared_ptr<IAuthenticationService> authenticationService)
    : config(std::move(config)),
      httpService(std::move(httpService)),
      cache(std::move(cache)),
      authenticationService(std::move(authenticationService)) {}

namespace {
// Outside the coroutines: GCC 12 mishandles braced temporaries inside a coroutine body.
std::string UserInfoBody(const std::string& userId) { return nlohmann::json(GetUserInfoRequest{userId}).dump(); }
std::string UsersInfoBody(const std::vector<std::string>& userIds) {
  return nlohmann::json(GetUsersInfoRequest{userIds}).dump();
}
}  // namespace

// Asks the configuration and the login client anew for each request, so a changed token is picked
// up by the next call. Without withToken the login client is not touched and the headers stay
// unset, which lets the public reads run before any login.
FrameRequest UserService::Frame(const char* path, std::string body, const std::string& gameId, bool withToken) const {
  std::optional<TagPairs> headers;
  if (withToken) headers = AuthenticationHelper::GetUserTokenHeader(authenticationService->GetUserToken());
  return FrameRequest{config->EndpointBaseUrl() + path, std::move(body), config->ResponseTimeout(), std::move(headers),
                      QueryStringTagHelper::GetGameIdTag(gameId)};
}

engine::tasks::Task<GetServerStatusResponse> UserService::GetServerStatusAsync(std::string gameId,
                                                                               engine::tasks::CancellationToken token) {
  FrameRequest frame = Frame("/Status/GetServerStatus", "", gameId, false);
  frame.plain = true;
  co_return co_await SendFrame<ResponseBaseStatus, GetServerStatusResponse>(httpService, std::move(frame),
                                                                            std::move(token));
}

engine::tasks::Task<GetUserInfoResponse> UserService::GetUserInfoAsync(std::string gameId, std::string userId,
                                                                       engine::tasks::CancellationToken token) {
  // A hit ends the call without a request, so a profile changed on the server shows only once its
  // entry has left the cache.
  const auto cached = cache->Get(userId);
  if (cached.HasValue()) co_return GetUserInfoResponse::Create(cached.Value());
  FrameRequest frame = Frame("/UserProfile/GetUserInfo", UserInfoBody(userId), gameId, false);
  GetUserInfoResponse answer =
      co_await SendFrame<ResponseBaseStatus, GetUserInfoResponse>(httpService, std::move(frame), std::move(token));
  // Nothing is stored for a player without a profile, so the next call for that id asks the server
  // again. The check must also come before the dereference below.
  if (!answer.User()) co_return GetUserInfoResponse::Empty();
  cache->Set(*answer.User());
  co_return answer;
}

engine::tasks::Task<GetUsersInfoResponse> UserService::GetUsersInfoAsync(std::string gameId,
                                                                         std::vector<std::string> userIds,
                                                                         engine::tasks::CancellationToken token) {
  // Returns before the cache or the server is asked.
  if (userIds.empty()) co_return GetUsersInfoResponse::Empty();
  std::vector<UserInfo> cached;
  for (const UserInfo& user : cache->GetRange(userIds)) cached.push_back(user);
  if (cached.size() == userIds.size()) co_return GetUsersInfoResponse::Create(std::move(cached));
  // Collects the ids still to be fetched, each once and in the order asked: for a, b, c, b with
  // only a cached, the request carries b and c.
  std::vector<std::string> missing;
  for (const std::string& id : userIds) {
    const bool isCached = std::any_of(cached.begin(), cached.end(), [&](const UserInfo& u) { return u.uid == id; });
    if (!isCached && std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
  }
  FrameRequest frame = Frame("/UserProfile/GetUsersInfo", UsersInfoBody(missing), gameId, false);
  const GetUsersInfoResponse answer =
      co_await SendFrame<ResponseBaseStatus, GetUsersInfoResponse>(httpService, std::move(frame), std::move(token));
  // With no profiles from the server, the caller still gets the cached ones, so a result may be
  // shorter than the id list.
  if (answer.Users().empty()) co_return GetUsersInfoResponse::Create(std::move(cached));
  cache->SetRange(answer.Users());
  // Once a request went out, each profile is given once, however often the ids named it.
  std::vector<UserInfo> users;
  // Cached profiles come first, then the server's, so the result does not follow the order of the
  // ids: asking for b, a with only a cached gives a, b. Callers must match by uid. as_const gives
  // both pointers the same type, which the braced list needs.
  for (const std::vector<UserInfo>* part : {&std::as_const(cached), &answer.Users()}) {
    for (const UserInfo& user : *part) {
      const bool seen = std::any_of(users.begin(), users.end(), [&](const UserInfo& u) { return u.uid == user.uid; });
      if (!seen) users.push_back(user);
    }
  }
  co_return GetUsersInfoResponse::Create(std::move(users));
}

engine::tasks::Task<SetUserInfoResponse> UserService::SetProfile(const char* path, std::string body,
                                                                 std::string gameId,
                                                                 engine::tasks::CancellationToken token) {
  // Built inside the coroutine, so a missing login fails the task, not the call.
  FrameRequest frame = Frame(path, std::move(body), gameId, true);
  const SetUserInfoResponse answer =
      co_await SendFrame<ResponseBaseStatus, SetUserInfoResponse>(httpService, std::move(frame), std::move(token));
  // Tests the Success bit only: status 1 removes the entry, while 10 (Error 2 plus
  // ShortnameIsTooLong 8) has no such bit and leaves it. A refusal is not thrown; the caller reads
  // it from the returned status.
  if (HasFlags(answer.Status(), ProfileUpdateStatus::Success)) cache->Remove(authenticationService->GetUserId());
  co_return answer;
}

// Not a coroutine itself: the body is serialized at once and the task handed back is SetProfile's.
engine::tasks::Task<SetUserInfoResponse> UserService::SetUserNameAsync(std::string gameId, std::string name,
                                                                       engine::tasks::CancellationToken token) {
  return SetProfile("/UserProfile/SetUserName", nlohmann::json(SetUserNameRequest{std::move(name)}).dump(),
                    std::move(gameId), std::move(token));
}

engine::tasks::Task<SetUserInfoResponse> UserService::SetUserPictureAsync(std::string gameId, std::string picture,
                                                                          engine::tasks::CancellationToken token) {
  return SetProfile("/UserProfile/SetUserPicture", nlohmann::json(SetUserPictureRequest{std::move(picture)}).dump(),
                    std::move(gameId), std::move(token));
}

}  // namespace Brovik::GameServices::User
