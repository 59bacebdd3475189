/*
 * Converts between the user service's JSON and its records, and gives statuses, link flags and
 * versions their text forms. nlohmann::json picks the from_json overload by the target's type, so
 * reading a profile out of an answer ends in the UserInfo overload here. The profile and status
 * readers clear their target before filling it, so nothing from an earlier read stays behind.
 */
#include "services/clients/user/user_models.h"

#include <charconv>

namespace Brovik::GameServices::User {

// An enumeration read from an integer can hold a number outside its list; that gives an empty
// view, which callers can test for.
std::string_view ToString(ResponseBaseStatus status) {
  switch (status) {
    case ResponseBaseStatus::Ok: return "Ok";
    case ResponseBaseStatus::UnknownError: return "UnknownError";
  }
  return {};
}

std::string_view ToString(LoginStatus status) {
  switch (status) {
    case LoginStatus::Ok: return "Ok";
    case LoginStatus::InvalidToken: return "InvalidToken";
    case LoginStatus::UserNotFound: return "UserNotFound";
  }
  return {};
}

std::string ToString(LinkTypes links) {
  const auto bits = static_cast<int32_t>(links);
  if (bits == 0) return "None";
  std::string text;
  if (bits & 1) text = "Google";
  if (bits & 2) text += text.empty() ? "Apple" : ", Apple";
  // A bit beyond the two known ones replaces the names gathered so far by the whole number: 3
  // gives "Google, Apple", but 5 gives "5".
  if (bits & ~3) text = std::to_string(bits);
  return text;
}

namespace {
// Falls back to the number when the status has no name: 3 gives "UserNotFound", 7 gives "7".
std::string LoginStatusText(LoginStatus status) {
  const std::string_view name = ToString(status);
  return name.empty() ? std::to_string(static_cast<int32_t>(status)) : std::string(name);
}
}  // namespace

std::string LoginResponse::ToString() const { return "UserId: " + uid; }
std::string LinkedLoginResponse::ToString() const {
  // The User:: prefix is needed because the member ToString hides the free functions of that name
  // inside the struct.
  return "UserId: " + uid + ", Status: " + LoginStatusText(s) + ", LinkTypes: " + User::ToString(lt);
}

namespace {
void ReadLinkFields(const nlohmann::json& json, LinkedLoginResponse& response) {
  ReadField(json, "uid", response.uid);
  ReadField(json, "ut", response.ut);
  ReadField(json, "s", response.s);
  ReadField(json, "lt", response.lt);
}
}  // namespace

void from_json(const nlohmann::json& json, LoginResponse& response) {
  ReadField(json, "uid", response.uid);
  ReadField(json, "ut", response.ut);
}
void from_json(const nlohmann::json& json, GoogleLoginResponse& response) { ReadLinkFields(json, response); }
void from_json(const nlohmann::json& json, AppleLoginResponse& response) {
  ReadLinkFields(json, response);
  ReadField(json, "qt", response.qt);
}
void from_json(const nlohmann::json& json, AppleQuickLoginResponse& response) { ReadLinkFields(json, response); }

std::string UserInfo::ToString() const {
  return "UserId: " + uid + ", Name: " + n + ", Picture: " + p + ", IsBadBehaviour: " + (bb ? "True" : "False");
}
void to_json(nlohmann::json& json, const UserInfo& user) {
  json = {{"uid", user.uid}, {"n", user.n}, {"p", user.p}, {"bb", user.bb}};
}
void from_json(const nlohmann::json& json, UserInfo& user) {
  user = {};
  ReadField(json, "uid", user.uid);
  ReadField(json, "n", user.n);
  ReadField(json, "p", user.p);
  ReadField(json, "bb", user.bb);
}

std::optional<ServerVersion> ServerVersion::Parse(std::string_view text) {
  ServerVersion version;
  size_t start = 0;
  while (true) {
    // In "1.12.3" the dots at 1 and 4 cut the parts "1", "12" and "3"; the last part has no dot
    // after it and ends the loop.
    const size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // from_chars stops at the first character that does not fit, so the end check refuses "2b".
    // The empty check refuses "1..2" and "1.2.", and a number too large for int32_t comes back as
    // an error.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || number < 0) return std::nullopt;
    version.parts.push_back(number);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (version.parts.size() < 2 || version.parts.size() > 4) return std::nullopt;
  return version;
}

// Rebuilt from the numbers, so leading zeros are lost: "1.02" prints as "1.2".
std::string ServerVersion::ToString() const {
  std::string text;
  for (const int32_t part : parts) text += (text.empty() ? "" : ".") + std::to_string(part);
  return text;
}

std::string GetServerStatusResponse::ToString() const {
  return "Version: " + (Version ? Version->ToString() : std::string());
}
void from_json(const nlohmann::json& json, GetServerStatusResponse& response) {
  response = {};
  ReadField(json, "v", response.v);
  if (!response.v.empty()) response.Version = ServerVersion::Parse(response.v);
}

void from_json(const nlohmann::json& json, GetUserInfoResponse& response) {
  response = {};
  UserInfo user;
  // find returns end() on a value that is not an object, so without this check an array would read
  // as an answer without a profile.
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &json);
  const auto found = json.find("u");
  if (found == json.end() || found->is_null()) return;
  found->get_to(user);
  if (!user.uid.empty()) response.u = std::move(user);
}

void from_json(const nlohmann::json& json, GetUsersInfoResponse& response) {
  response = {};
  ReadField(json, "u", response.u);
}

void from_json(const nlohmann::json& json, SetUserInfoResponse& response) {
  response = {};
  ReadField(json, "s", response.s);
}

}  // namespace Brovik::GameServices::User
