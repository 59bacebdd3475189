/*
 * Reads the team leaderboard answers from JSON, compares member rows for sorting, and stores retry
 * entries as JSON. Response readers fill their row lists through the row readers, and all readers
 * check the value and clear the target before reading fields. The two comparison functions settle
 * status first and look at score or rank only when status does not decide. Retry entries go both
 * ways, so to_json and from_json must agree on every key.
 */
#include "services/clients/team_leaderboard/team_leaderboard_models.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "services/clients/user/request_frame.h"

namespace Brovik::GameServices::TeamLeaderboard {

std::string_view ToString(ResponseBaseStatus status) {
  const auto number = static_cast<int32_t>(status);
  // Only numbers up to 6 are looked up; a larger one gives an empty view.
  return number <= 6 ? LeaderboardHostStatusName(number) : std::string_view();
}

void from_json(const nlohmann::json& json, TeamScore& value) {
  RequireRecord(json);
  value = {};
  // Team rows carry the team's id under "uid", the same key that member rows use for the user's
  // id.
  ReadField(json, "uid", value.TeamId);
  ReadField(json, "s", value.Score);
  ReadField(json, "lp", value.LastPlayedTimestamp);
}
void from_json(const nlohmann::json& json, MemberScore& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "uid", value.UserId);
  ReadField(json, "s", value.Score);
  ReadField(json, "lp", value.LastPlayedTimestamp);
  ReadField(json, "st", value.Status);
}
void from_json(const nlohmann::json& json, RankedTeamScore& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "uid", value.TeamId);
  ReadField(json, "rk", value.Rank);
  ReadField(json, "s", value.Score);
  ReadField(json, "rw", value.Reward);
}
void from_json(const nlohmann::json& json, RankedMemberScore& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "uid", value.UserId);
  ReadField(json, "rk", value.Rank);
  ReadField(json, "s", value.Score);
  ReadField(json, "rw", value.Reward);
  ReadField(json, "st", value.Status);
}
void from_json(const nlohmann::json& json, TopRankedScore& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "uid", value.TeamId);
  ReadField(json, "rk", value.Rank);
  ReadField(json, "s", value.Score);
}
void from_json(const nlohmann::json& json, AddTeamScoreResponse& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "ss", value.TeamScoreStatus);
  ReadField(json, "ns", value.NewScore);
  ReadField(json, "nus", value.NewUserScore);
}
void from_json(const nlohmann::json& json, GetCurrentTeamGroupResponse& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "s", value.Status);
  ReadField(json, "ts", value.TeamScores);
  ReadField(json, "ms", value.MemberScores);
}
void from_json(const nlohmann::json& json, GetLastPeriodTeamResultResponse& value) {
  RequireRecord(json);
  value = {};
  // The status is under "st" here, but under "s" in the group and top leaderboard answers.
  ReadField(json, "st", value.Status);
  ReadField(json, "sid", value.SeasonId);
  ReadField(json, "pid", value.PeriodId);
  ReadField(json, "lid", value.LeagueId);
  ReadField(json, "ts", value.TeamScores);
  ReadField(json, "ms", value.MemberScores);
}
void from_json(const nlohmann::json& json, GetTopLeaderboardResponse& value) {
  RequireRecord(json);
  value = {};
  ReadField(json, "s", value.Status);
  ReadField(json, "ts", value.TeamScores);
}

namespace {
/// -1 when `a` comes first by status, 1 when `b` does, 0 when status says nothing.
int StatusOrder(MemberScoreStatus a, MemberScoreStatus b) {
  if (a == MemberScoreStatus::Allowed && b == MemberScoreStatus::NotAllowed) return -1;
  if (a == MemberScoreStatus::NotAllowed && b == MemberScoreStatus::Allowed) return 1;
  return 0;
}
// Cuts toward zero, so 10.9 becomes 10 and -1.5 becomes -1.
double WholeScore(double score) { return std::isfinite(score) ? std::trunc(score) : score; }
}  // namespace

bool MemberOrder(const MemberScore& a, const MemberScore& b) {
  // A non-zero result settles the order; with equal statuses the score decides.
  if (const int status = StatusOrder(a.Status, b.Status)) return status < 0;
  const double wholeA = WholeScore(a.Score);
  const double wholeB = WholeScore(b.Score);
  if (wholeA != wholeB) return wholeA > wholeB;
  // With 20.7 played at 100 and 20.1 played at 300, both count as 20 and the second comes first.
  return a.LastPlayedTimestamp > b.LastPlayedTimestamp;
}

bool RankedMemberOrder(const RankedMemberScore& a, const RankedMemberScore& b) {
  if (const int status = StatusOrder(a.Status, b.Status)) return status < 0;
  // Runs only past this line when both ranks are negative or neither is; otherwise the row with
  // the non-negative rank goes first.
  if ((a.Rank < 0) != (b.Rank < 0)) return b.Rank < 0;
  // Two negative ranks are equals, so the answer must be false both ways, as a sort requires.
  // Ranks 3, -1, 0, -5 give 0, 3 and then the negative two in no fixed order.
  if (a.Rank < 0) return false;
  return a.Rank < b.Rank;
}

std::optional<int64_t> AddTeamScoreInfo::UserLevel() const {
  if (!ul || ul->empty()) return std::nullopt;
  int64_t level = 0;
  const auto [end, error] = std::from_chars(ul->data(), ul->data() + ul->size(), level);
  // The whole text must be one number in the 64-bit range: "-7" passes, while "+7", " 7" and "7x"
  // give none. The end check catches the last, because from_chars itself accepts the leading 7.
  if (error != std::errc() || end != ul->data() + ul->size()) return std::nullopt;
  return level;
}

void to_json(nlohmann::json& json, const AddTeamScoreInfo& info) {
  json = {{"id", info.id}, {"gid", info.gid}, {"tid", info.tid}, {"sid", info.sid}, {"uid", info.uid}, {"s", info.s}};
  // None is written as null, so the key is present either way and an empty text stays distinct
  // from none.
  json["ul"] = info.ul ? nlohmann::json(*info.ul) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& json, AddTeamScoreInfo& info) {
  RequireRecord(json);
  info = {};
  ReadField(json, "id", info.id);
  ReadField(json, "gid", info.gid);
  ReadField(json, "tid", info.tid);
  ReadField(json, "sid", info.sid);
  ReadField(json, "uid", info.uid);
  ReadField(json, "s", info.s);
  // Missing and null both read as none. Any other value must be a string, or get throws, so a
  // level stored as a bare number is refused.
  if (const auto found = json.find("ul"); found != json.end() && !found->is_null()) info.ul = found->get<std::string>();
  if (info.id.empty()) throw std::invalid_argument("a retry entry without an id");
}

}  // namespace Brovik::GameServices::TeamLeaderboard
