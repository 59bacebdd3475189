#pragma once
/// The team leaderboard service's wire records, the orders its rows come
/// back in, and the item of the team score retry cache.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brovik::GameServices::TeamLeaderboard {

enum class ResponseBaseStatus : int32_t {
  Ok = 1, GameIdNotFound = 2, UserNotFound = 3, Error = 4, ResourceNotFound = 5, InvalidParameter = 6
};
std::string_view ToString(ResponseBaseStatus status);

enum class SetTeamScoreStatus : int32_t {
  Ok = 1, NewGroup = 2, SeasonNotFound = 3, NoActivePeriod = 4, SeasonFinished = 5, InvalidConfiguration = 6,
  TeamNotFound = 7, NotAllowedToPlay = 8, CannotJoinLeague = 9
};
enum class GetTeamGroupScoreStatus : int32_t {
  Ok = 1, SeasonNotFound = 2, GroupNotFound = 3, PeriodFinished = 4, SeasonFinished = 5,
  InvalidConfiguration = 6, UserHasNotPlayedThisPeriod = 7, NoActivePeriod = 8
};
enum class PeriodTeamResultStatus : int32_t { Ok = 1, NoResultToDisplay = 2 };
enum class GetTopLeaderboardStatus : int32_t { Ok = 1, TeamNotRanked = 2, NotEnabled = 3, Error = 99 };
enum class MemberScoreStatus : int32_t { Allowed = 1, NotAllowed = 2 };

struct TeamScore {
  std::string TeamId;
  double Score = 0;
  int64_t LastPlayedTimestamp = 0;
};
struct MemberScore {
  std::string UserId;
  double Score = 0;
  int64_t LastPlayedTimestamp = 0;
  MemberScoreStatus Status{};
};
struct RankedTeamScore {
  std::string TeamId;
  int32_t Rank = 0;
  double Score = 0;
  std::string Reward;
};
struct RankedMemberScore {
  std::string UserId;
  int32_t Rank = 0;
  double Score = 0;
  std::string Reward;
  MemberScoreStatus Status{};
};
struct TopRankedScore {
  std::string TeamId;
  int32_t Rank = 0;
  double Score = 0;
};

struct AddTeamScoreResponse {
  SetTeamScoreStatus TeamScoreStatus{};
  double NewScore = 0;
  double NewUserScore = 0;
};
struct GetCurrentTeamGroupResponse {
  GetTeamGroupScoreStatus Status{};
  std::vector<TeamScore> TeamScores;
  std::vector<MemberScore> MemberScores;
};
struct GetLastPeriodTeamResultResponse {
  PeriodTeamResultStatus Status{};
  int32_t SeasonId = 0;
  int64_t PeriodId = 0;
  int64_t LeagueId = 0;
  std::vector<RankedTeamScore> TeamScores;
  std::vector<RankedMemberScore> MemberScores;
};
struct GetTopLeaderboardResponse {
  GetTopLeaderboardStatus Status{};
  std::vector<TopRankedScore> TeamScores;
};

void from_json(const nlohmann::json& json, TeamScore& value);
void from_json(const nlohmann::json& json, MemberScore& value);
void from_json(const nlohmann::json& json, RankedTeamScore& value);
void from_json(const nlohmann::json& json, RankedMemberScore& value);
void from_json(const nlohmann::json& json, TopRankedScore& value);
void from_json(const nlohmann::json& json, AddTeamScoreResponse& value);
void from_json(const nlohmann::json& json, GetCurrentTeamGroupResponse& value);
void from_json(const nlohmann::json& json, GetLastPeriodTeamResultResponse& value);
void from_json(const nlohmann::json& json, GetTopLeaderboardResponse& value);

/// Allowed members first, then by whole score (truncated), then the later play first.
bool MemberOrder(const MemberScore& a, const MemberScore& b);
/// Allowed members first, then ranks of 0 or more by rank, negative ranks last.
bool RankedMemberOrder(const RankedMemberScore& a, const RankedMemberScore& b);

/// One undelivered team score, kept until a resend delivers it.
struct AddTeamScoreInfo {
  std::string id;  ///< 8-4-4-4-12 lower-case hex
  std::string gid;
  std::string tid;
  int32_t sid = 0;
  std::string uid;
  double s = 0;
  std::optional<std::string> ul;  ///< the player level as decimal text, or none

  std::string GetCacheKey() const { return id; }
  /// Empty when `ul` is none, empty or not a decimal integer.
  std::optional<int64_t> UserLevel() const;
  bool operator==(const AddTeamScoreInfo&) const = default;
};
void to_json(nlohmann::json& json, const AddTeamScoreInfo& info);
/// Refuses an entry without an id: every entry is kept under its id.
void from_json(const nlohmann::json& json, AddTeamScoreInfo& info);

}  // namespace Brovik::GameServices::TeamLeaderboard
