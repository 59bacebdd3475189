/*
 * Turns the team service's JSON answers into records and puts member rows in a fixed order. A
 * reader first checks the value with RequireRecord, then clears its target and fills it by short
 * wire keys, so nothing from an earlier use of the target survives. Lists are read through the
 * single-record readers, which the JSON library finds by argument type. TeamMinimalInfo also has a
 * writer; its keys must stay the same as its reader's, or written records would not read back.
 */
#include "services/clients/team/team_models.h"

#include <algorithm>

namespace Brovik::GameServices::Team {

std::string_view ToString(ResponseBaseStatus status) {
  const auto number = static_cast<int32_t>(status);
  // 6 still goes to the host's name table, while 7 gives an empty view.
  return number <= 6 ? LeaderboardHostStatusName(number) : std::string_view();
}


engine::core::DateTime TeamBasicInfo::CreateDate() const { return DateFromEpochSeconds(cdt); }
engine::core::DateTime TeamMember::ArrivalDate() const { return DateFromEpochSeconds(adt); }

void from_json(const nlohmann::json& json, TeamBasicInfo& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "id", value.Id);
  ReadField(json, "oid", value.OwnerId);
  ReadField(json, "n", value.Name);
  ReadField(json, "d", value.Description);
  ReadField(json, "l", value.Logo);
  ReadField(json, "mlj", value.MinLevelToJoin);
  ReadField(json, "mmc", value.MaxMemberCount);
  ReadField(json, "mc", value.MemberCount);
  ReadField(json, "ec", value.EntryConditions);
  ReadField(json, "lg", value.TeamLanguage);
  ReadField(json, "v", value.Visibility);
  ReadField(json, "cdt", value.cdt);
}

void from_json(const nlohmann::json& json, TeamMember& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "uid", value.UserId);
  ReadField(json, "r", value.Role);
  ReadField(json, "l", value.Level);
  ReadField(json, "adt", value.adt);
}

void to_json(nlohmann::json& json, const TeamMinimalInfo& value) {
  json = {{"id", value.id}, {"n", value.n}, {"l", value.l}};
}
void from_json(const nlohmann::json& json, TeamMinimalInfo& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "id", value.id);
  ReadField(json, "n", value.n);
  ReadField(json, "l", value.l);
}

void from_json(const nlohmann::json& json, GetCurrentTeamInfoResponse& value) {
  RequireRecord(json);
  value = {};
  const auto info = json.find("ti");
  // A missing or null "ti" leaves TeamInfo as none instead of failing.
  if (info == json.end() || info->is_null()) return;
  TeamInfoWithMembers team;
  ReadField(*info, "bi", team.BasicInfo);
  ReadField(*info, "m", team.Members);
  // The team is built in a local and handed over only when it has an id, so callers can take a set
  // TeamInfo as a real team.
  if (!team.BasicInfo.Id.empty()) value.TeamInfo = std::move(team);
}

void from_json(const nlohmann::json& json, GetTeamsMinimalInfoResponse& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "t", value.Teams);
}

void from_json(const nlohmann::json& json, GetAvailableTeamsResponse& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "s", value.Status);
  ReadField(json, "t", value.Teams);
}

void from_json(const nlohmann::json& json, GetCurrentTeamMembersResponse& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "s", value.Status);
  ReadField(json, "m", value.Members);
}

void from_json(const nlohmann::json& json, SearchTeamsByNameResponse& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "t", value.Teams);
}

void SortMembers(std::vector<TeamMember>& members) {
  // Levels 5, 9, 9 that arrived at 30, 20, 10 come out as 9 (10), 9 (20), 5 (30).
  std::stable_sort(members.begin(), members.end(), [](const TeamMember& a, const TeamMember& b) {
    if (a.Level != b.Level) return a.Level > b.Level;
    return a.adt < b.adt;
  });
}

}  // namespace Brovik::GameServices::Team
