#include "services/clients/user/user_service.h"

#include <algorithm>

namespace Brovik::GameServices::User {

UserService::UserService(std::shared_ptr<IUserServiceConfig> config,
                         std::shared_ptr<Common::Net::Http::Services::IHttpService> httpService,
                         std::shared_ptr<UserCache> cache,
                         std::shared_ptr<IAuthenticationService> authenticationService)
    : config(std::move(config)),
      httpService(std::move(httpService)),
      cache(std::move(cache)),
      authenticationService(std::move(authenticationService)) {}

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
  const auto cached = cache->Get(userId);
  if (cached.HasValue()) co_return GetUserInfoResponse::Create(cached.Value());
  FrameRequest frame = Frame("/UserProfile/GetUserInfo", nlohmann::json(GetUserInfoRequest{userId}).dump(), gameId, false);
  GetUserInfoResponse answer =
      co_await SendFrame<ResponseBaseStatus, GetUserInfoResponse>(httpService, std::move(frame), std::move(token));
  if (!answer.User()) co_return GetUserInfoResponse::Empty();
  cache->Set(*answer.User());
  co_return answer;
}

engine::tasks::Task<GetUsersInfoResponse> UserService::GetUsersInfoAsync(std::string gameId,
                                                                         std::vector<std::string> userIds,
                                                                         engine::tasks::CancellationToken token) {
  if (userIds.empty()) co_return GetUsersInfoResponse::Empty();
  std::vector<UserInfo> cached;
  for (const UserInfo& user : cache->GetRange(userIds)) cached.push_back(user);
  if (cached.size() == userIds.size()) co_return GetUsersInfoResponse::Create(std::move(cached));
  std::vector<std::string> missing;
  for (const std::string& id : userIds) {
    const bool isCached = std::any_of(cached.begin(), cached.end(), [&](const UserInfo& u) { return u.uid == id; });
    if (!isCached && std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
  }
  FrameRequest frame = Frame("/UserProfile/GetUsersInfo", nlohmann::json(GetUsersInfoRequest{missing}).dump(), gameId, false);
  const GetUsersInfoResponse answer =
      co_await SendFrame<ResponseBaseStatus, GetUsersInfoResponse>(httpService, std::move(frame), std::move(token));
  if (answer.Users().empty()) co_return GetUsersInfoResponse::Create(std::move(cached));
  cache->SetRange(answer.Users());
  // A profile the ids named twice is held once among the fetched ones.
  std::vector<UserInfo> users = cached;
  for (const UserInfo& user : answer.Users()) {
    const bool seen = std::any_of(cached.begin(), cached.end(), [&](const UserInfo& u) { return u.uid == user.uid; });
    if (!seen) users.push_back(user);
  }
  co_return GetUsersInfoResponse::Create(std::move(users));
}

engine::tasks::Task<SetUserInfoResponse> UserService::SetProfile(FrameRequest frame,
                                                                 engine::tasks::CancellationToken token) {
  const SetUserInfoResponse answer =
      co_await SendFrame<ResponseBaseStatus, SetUserInfoResponse>(httpService, std::move(frame), std::move(token));
  if (HasFlags(answer.Status(), ProfileUpdateStatus::Success)) cache->Remove(authenticationService->GetUserId());
  co_return answer;
}

engine::tasks::Task<SetUserInfoResponse> UserService::SetUserNameAsync(std::string gameId, std::string name,
                                                                       engine::tasks::CancellationToken token) {
  // A coroutine, so a missing login fails the task instead of the call.
  co_return co_await SetProfile(
      Frame("/UserProfile/SetUserName", nlohmann::json(SetUserNameRequest{std::move(name)}).dump(), gameId, true),
      std::move(token));
}

engine::tasks::Task<SetUserInfoResponse> UserService::SetUserPictureAsync(std::string gameId, std::string picture,
                                                                          engine::tasks::CancellationToken token) {
  co_return co_await SetProfile(
      Frame("/UserProfile/SetUserPicture", nlohmann::json(SetUserPictureRequest{std::move(picture)}).dump(), gameId, true),
      std::move(token));
}

}  // namespace Brovik::GameServices::User
