#pragma once
/// The team service's wire records: its envelope status, teams, members and
/// the short team record that the team cache holds. Dates are epoch seconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "services/clients/user/request_frame.h"

namespace Brovik::GameServices::Team {

enum class ResponseBaseStatus : int32_t {
  Ok = 1, GameIdNotFound = 2, UserNotFound = 3, Error = 4, ResourceNotFound = 5, InvalidParameter = 6
};
std::string_view ToString(ResponseBaseStatus status);

enum class Language : int32_t { French = 1, English = 2, German = 3, Spanish = 4, Dutch = 5, Portuguese = 6, Italian = 7, Turkish = 8 };
enum class TeamVisibility : int32_t { VisibleToEveryone = 1, VisibleButPrivate = 2 };
enum class MemberRole : int32_t { Admin = 1, Member = 2 };
enum class GetAvailableTeamStatus : int32_t { Ok = 1, AlreadyInTeam = 2 };
enum class GetCurrentTeamMembersStatus : int32_t { Ok = 1, NotInTeam = 2 };

struct TeamBasicInfo {
  std::string Id, OwnerId, Name, Description, Logo;
  int64_t MinLevelToJoin = 0;
  int32_t MaxMemberCount = 0;
  int32_t MemberCount = 0;
  std::string EntryConditions;
  Language TeamLanguage{};
  TeamVisibility Visibility{};
  int64_t cdt = 0;
  engine::core::DateTime CreateDate() const;
};

struct TeamMember {
  std::string UserId;
  MemberRole Role{};
  int64_t Level = 0;
  int64_t adt = 0;
  engine::core::DateTime ArrivalDate() const;
};

struct TeamInfoWithMembers {
  TeamBasicInfo BasicInfo;
  std::vector<TeamMember> Members;
};

/// The short record of a team, and the item of the team cache.
struct TeamMinimalInfo {
  std::string id, n, l;
  const std::string& Id() const { return id; }
  const std::string& Name() const { return n; }
  const std::string& Logo() const { return l; }
  std::string GetCacheKey() const { return id; }
  std::string ToString() const { return "Id: " + id + ", Name: " + n + ", Logo: " + l; }
  bool operator==(const TeamMinimalInfo&) const = default;
};

struct GetCurrentTeamInfoResponse {
  /// None when the player is in no team (no team id in the answer).
  std::optional<TeamInfoWithMembers> TeamInfo;
};
struct GetTeamsMinimalInfoResponse {
  std::vector<TeamMinimalInfo> Teams;
};
struct GetAvailableTeamsResponse {
  GetAvailableTeamStatus Status{};
  std::vector<TeamBasicInfo> Teams;
};
struct GetCurrentTeamMembersResponse {
  GetCurrentTeamMembersStatus Status{};
  std::vector<TeamMember> Members;
};
struct SearchTeamsByNameResponse {
  std::vector<TeamBasicInfo> Teams;
};

void from_json(const nlohmann::json& json, TeamBasicInfo& value);
void from_json(const nlohmann::json& json, TeamMember& value);
void to_json(nlohmann::json& json, const TeamMinimalInfo& value);
void from_json(const nlohmann::json& json, TeamMinimalInfo& value);
void from_json(const nlohmann::json& json, GetCurrentTeamInfoResponse& value);
void from_json(const nlohmann::json& json, GetTeamsMinimalInfoResponse& value);
void from_json(const nlohmann::json& json, GetAvailableTeamsResponse& value);
void from_json(const nlohmann::json& json, GetCurrentTeamMembersResponse& value);
void from_json(const nlohmann::json& json, SearchTeamsByNameResponse& value);

/// By level, highest first, then by arrival, earliest first; equals keep their order.
void SortMembers(std::vector<TeamMember>& members);

}  // namespace Brovik::GameServices::Team
