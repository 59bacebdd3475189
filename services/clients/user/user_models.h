#pragma once
/// The user service's wire records: its envelope status, the four logins'
/// requests and answers, and the profile records. Field names are the JSON
/// keys; enumerations travel as integers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/clients/user/request_frame.h"

namespace Brovik::GameServices::User {

enum class ResponseBaseStatus : int32_t { Ok = 1, UnknownError = 99 };
std::string_view ToString(ResponseBaseStatus status);
inline bool IsError(ResponseBaseStatus status) { return status != ResponseBaseStatus::Ok; }

enum class LoginStatus : int32_t { Ok = 1, InvalidToken = 2, UserNotFound = 3 };
enum class LinkTypes : int32_t { None = 0, Google = 1, Apple = 2 };
enum class LoginType : int32_t { Guest = 1, Google = 2, Apple = 3 };
std::string_view ToString(LoginStatus status);
/// The set flags by name, "None" for none.
std::string ToString(LinkTypes links);

struct LoginRequest {
  std::string gid, ugid, did;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(LoginRequest, gid, ugid, did)
};
struct GoogleLoginRequest {
  std::string gid, gt, did;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(GoogleLoginRequest, gid, gt, did)
};
struct AppleLoginRequest {
  std::string gid, at, did;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(AppleLoginRequest, gid, at, did)
};
struct AppleQuickLoginRequest {
  std::string gid, aid, qt, did;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(AppleQuickLoginRequest, gid, aid, qt, did)
};

/// The answers keep their tokens out of their text forms: the facade logs
/// whole answers when a login goes wrong.
struct LoginResponse {
  std::string uid, ut;
  const std::string& UserId() const { return uid; }
  const std::string& UserToken() const { return ut; }
  std::string ToString() const;
};
/// A login through a platform account, which says how the account is linked.
struct LinkedLoginResponse : LoginResponse {
  LoginStatus s{};
  LinkTypes lt{};
  LoginStatus Status() const { return s; }
  LinkTypes GetLinkTypes() const { return lt; }
  std::string ToString() const;
};
struct GoogleLoginResponse : LinkedLoginResponse {};
struct AppleQuickLoginResponse : LinkedLoginResponse {};
struct AppleLoginResponse : LinkedLoginResponse {
  std::string qt;
  const std::string& QuickToken() const { return qt; }
};
void from_json(const nlohmann::json& json, LoginResponse& response);
void from_json(const nlohmann::json& json, GoogleLoginResponse& response);
void from_json(const nlohmann::json& json, AppleLoginResponse& response);
void from_json(const nlohmann::json& json, AppleQuickLoginResponse& response);

/// A player's public profile, and the item of the profile cache.
struct UserInfo {
  std::string uid, n, p;
  bool bb = false;

  const std::string& UserId() const { return uid; }
  const std::string& Name() const { return n; }
  const std::string& Picture() const { return p; }
  bool IsBadBehaviour() const { return bb; }
  std::string GetCacheKey() const { return uid; }
  std::string ToString() const;
  bool operator==(const UserInfo&) const = default;
};
void to_json(nlohmann::json& json, const UserInfo& user);
void from_json(const nlohmann::json& json, UserInfo& user);

struct GetUserInfoRequest {
  std::string uid;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(GetUserInfoRequest, uid)
};
struct GetUsersInfoRequest {
  std::vector<std::string> uids;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(GetUsersInfoRequest, uids)
};
struct SetUserNameRequest {
  std::string n;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(SetUserNameRequest, n)
};
struct SetUserPictureRequest {
  std::string p;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(SetUserPictureRequest, p)
};

/// major.minor[.build[.revision]].
struct ServerVersion {
  std::vector<int32_t> parts;
  /// Two to four dot-separated non-negative numbers, else nothing.
  static std::optional<ServerVersion> Parse(std::string_view text);
  std::string ToString() const;
  bool operator==(const ServerVersion&) const = default;
};

struct GetServerStatusResponse {
  std::string v;
  /// Read from "v"; absent when it is empty or not a version.
  std::optional<ServerVersion> Version;
  std::string ToString() const;
};
void from_json(const nlohmann::json& json, GetServerStatusResponse& response);

struct GetUserInfoResponse {
  std::optional<UserInfo> u;
  const std::optional<UserInfo>& User() const { return u; }
  static GetUserInfoResponse Empty() { return {}; }
  static GetUserInfoResponse Create(UserInfo user) { return {std::move(user)}; }
};
/// A profile without a user id reads as none.
void from_json(const nlohmann::json& json, GetUserInfoResponse& response);

struct GetUsersInfoResponse {
  std::vector<UserInfo> u;
  const std::vector<UserInfo>& Users() const { return u; }
  static GetUsersInfoResponse Empty() { return {}; }
  static GetUsersInfoResponse Create(std::vector<UserInfo> users) { return {std::move(users)}; }
  std::string ToString() const { return "Users: " + ToSmartString(u); }
};
void from_json(const nlohmann::json& json, GetUsersInfoResponse& response);

enum class ProfileUpdateStatus : int32_t {
  Success = 1,
  Error = 2,
  ShortnameIsBadBehaviour = 4,
  ShortnameIsTooLong = 8,
  PictureIsTooLong = 16,
  ShortnameIsTooShort = 32,
};
constexpr ProfileUpdateStatus operator|(ProfileUpdateStatus a, ProfileUpdateStatus b) {
  return static_cast<ProfileUpdateStatus>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
/// Every bit of `flags` is set in `source` (true for no flags).
constexpr bool HasFlags(ProfileUpdateStatus source, ProfileUpdateStatus flags) {
  return (static_cast<int32_t>(source) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);
}

struct SetUserInfoResponse {
  ProfileUpdateStatus s{};
  ProfileUpdateStatus Status() const { return s; }
};
void from_json(const nlohmann::json& json, SetUserInfoResponse& response);

}  // namespace Brovik::GameServices::User
