/*
 * Stands in for the game's backend over loopback HTTP: it records each request, applies a failure
 * the test asked for, checks the player token and lets one entry of a table build the JSON answer
 * from the store. Most refusals travel inside the JSON while the HTTP status stays a success. One
 * mutex guards the request log, the failures, the version and the heal count; the answers run
 * outside it, directly on the store. Down and Up take the listener away and bring it back on the
 * same port, while the store and the failures stay as they were.
 */
#include "services/testing/game_service_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace velmora::services::testing {
namespace {

using nlohmann::json;

// Status of the outer envelope. Many results carry a second status of their own, so an envelope of
// 1 can still hold a refusal.
constexpr int kOk = 1;
constexpr int kUnknownUser = 3;     // leaderboard and team services
constexpr int kUserServiceError = 99;
constexpr int kLeaderboardError = 4;
// Length of the filler string in an Oversized answer, 3,145,728 characters inside an otherwise
// well-formed envelope.
constexpr size_t kOversizedBytes = 3 * 1024 * 1024;
// A stalled request gives up on its own, so a forgotten Heal() never hangs a test run.
constexpr auto kLongestStall = std::chrono::seconds(20);

// Wall-clock time in whole seconds, the unit in which seasons and periods are compared.
int64_t NowSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

// Without a result "r" is null, which is the form the error answers use.
json Envelope(int status, json result = nullptr) { return json{{"s", status}, {"r", std::move(result)}}; }

// A missing key and a value of another type both read as empty, so a malformed request reaches the
// operation's own checks instead of throwing.
std::string Str(const json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}
// Missing or non-numeric reads as 0, and a fraction is cut: 2.9 gives 2. The score operations
// therefore read their points themselves.
int64_t Int(const json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_number() ? found->get<int64_t>() : 0;
}

/// What one operation sees: its body, the player its token names (when live)
/// and the store.
struct Call {
  // The references point at locals of Handle, so a Call is good only while the answer is being
  // built.
  const json& body;
  std::optional<std::string> userId;
  GameServiceStore& store;
  const std::string& version;
};

struct Operation {
  bool userService;  ///< the user service's envelope status for errors
  // When true, Handle finds the player before it calls the answer. The answers that dereference
  // userId rely on this; clearing the flag on one of them would make it read an empty optional.
  bool needsToken;
  std::function<json(const Call&)> answer;
};

json UserJson(const StoredUser& user) {
  return json{{"uid", user.userId}, {"n", user.name}, {"p", user.picture}, {"bb", user.badBehaviour}};
}

// The start belongs to the period and the end does not: one from 100 to 200 runs at 100 and at
// 199, but not at 200. The pointer leads into the season passed in, which has to outlive it.
const StoredPeriod* RunningPeriod(const StoredSeason& season, int64_t now) {
  for (const StoredPeriod& period : season.periods) {
    if (period.start <= now && now < period.end) return &period;
  }
  return nullptr;
}
// A period counts as ended from its end second on, just when RunningPeriod stops returning it. The
// latest end wins, whatever order the periods are stored in.
const StoredPeriod* LastEndedPeriod(const StoredSeason& season, int64_t now) {
  const StoredPeriod* last = nullptr;
  for (const StoredPeriod& period : season.periods) {
    if (period.end <= now && (!last || period.end > last->end)) last = &period;
  }
  return last;
}

// The period reward of a rank as the game reads it: prestige points "r1a" and coins "r2a"; none past the tenth.
std::string PeriodRewardText(int rank) {
  // The result is JSON packed into a string, not a nested object. Rank 1 gives 50 points and 400
  // coins, rank 10 gives 5 and 20, and rank 11 an empty text.
  if (rank > 10) return "";
  return json{{"r1a", 5 * (11 - rank)}, {"r2a", rank <= 3 ? 600 - 200 * rank : 20}}.dump();
}

json ActiveSeasonJson(const StoredSeason& season, int64_t now) {
  // Stays an empty object, not null, when the season is between periods. Ended periods appear in
  // neither list.
  json current = json::object();
  json next = json::array();
  for (const StoredPeriod& period : season.periods) {
    if (period.start <= now && now < period.end) {
      current = {{"id", period.id},   {"lk", period.localizationKey}, {"rs", period.end - now},
                 {"pst", period.start}, {"pet", period.end},          {"rid", period.rewardId}};
    } else if (period.start > now) {
      // Upcoming periods are given relative to now: at 150, a period from 200 to 300 has "tts" 50
      // and "d" 100.
      next.push_back({{"id", period.id},
                      {"lk", period.localizationKey},
                      {"tts", period.start - now},
                      {"d", period.end - period.start},
                      {"rid", period.rewardId}});
    }
  }
  return {{"sid", season.id},       {"f", season.filter},
          {"srs", season.end - now}, {"sst", season.start},
          {"set", season.end},       {"lcid", season.leaderboardConfigId},
          {"lt", season.leaderboardType}, {"slk", season.localizationKey},
          {"cp", current},           {"np", next}};
}

// The caller puts the provider in front of the key, so the same text sent as a guest id and as a
// Google token gives two separate keys, "guest:7" and "google:7".
json Login(const Call& call, const std::string& loginKey) {
  const auto [userId, token] = call.store.Login(Str(call.body, "gid"), loginKey);
  return {{"uid", userId}, {"ut", token}};
}

json ProfileUpdate(const Call& call, bool name) {
  const std::string value = Str(call.body, name ? "n" : "p");
  // Stays 1 only if no check fails. A failure sets its own bit and then bit 2 as well: the name
  // "ab" ends as 32 | 2 = 34, one of 21 bytes as 8 | 2 = 10. Lengths are bytes, so an accented
  // letter in UTF-8 counts more than once.
  int status = 1;
  if (name && value.size() > 20) status = 8;
  if (name && value.size() < 3) status = 32;
  if (!name && value.size() > 64) status = 16;
  // The store is touched only after all checks have passed, so a refused value leaves the old one
  // in place.
  if (status == 1) {
    if (name) {
      call.store.SetUserName(*call.userId, value);
    } else {
      call.store.SetUserPicture(*call.userId, value);
    }
  } else {
    status |= 2;
  }
  return Envelope(kOk, {{"s", status}});
}

json TeamBasic(GameServiceStore& store, const StoredTeam& team) {
  // Read for the count alone, so "mc" follows the store's membership at this moment.
  const auto members = store.TeamMembers(team.id);
  return {{"id", team.id},         {"oid", team.ownerId}, {"n", team.name},   {"d", team.description},
          {"l", team.logo},        {"mlj", 0},            {"mmc", 50},        {"mc", members.size()},
          {"ec", ""},              {"lg", team.language}, {"v", 1},           {"cdt", 0}};
}

json TeamMembersJson(GameServiceStore& store, const std::string& teamId) {
  json members = json::array();
  int64_t arrival = 1000;
  for (const auto& [userId, level] : store.TeamMembers(teamId)) {
    // The role comes from the position: the list is still empty for the first member, who gets 1,
    // and the others get 2. The arrival times are made up and rise by one from 1000, which keeps
    // them in list order.
    members.push_back({{"uid", userId}, {"r", members.empty() ? 1 : 2}, {"l", level}, {"adt", arrival++}});
  }
  return members;
}

const std::map<std::string, Operation>& Operations() {
  // Built once on first use, which the language makes thread-safe, and only read afterwards, so
  // handlers can share it without a lock. The keys are whole paths and have to match exactly.
  static const std::map<std::string, Operation> operations = {
      {"/User/Login", {true, false, [](const Call& c) {
         return Envelope(kOk, Login(c, "guest:" + Str(c.body, "ugid")));
       }}},
      {"/Login/GoogleLogin", {true, false, [](const Call& c) {
         json r = Login(c, "google:" + Str(c.body, "gt"));
         // The text "invalid" is the one token that gets status 2; any other is taken as good.
         r["s"] = Str(c.body, "gt") == "invalid" ? 2 : 1;
         r["lt"] = 1;
         return Envelope(kOk, r);
       }}},
      {"/Login/AppleLogin", {true, false, [](const Call& c) {
         json r = Login(c, "apple:" + Str(c.body, "at"));
         r["qt"] = "quick-" + Str(c.body, "at");
         r["s"] = 1;
         r["lt"] = 2;
         return Envelope(kOk, r);
       }}},
      {"/Login/AppleQuickLogin", {true, false, [](const Call& c) {
         // Uses the same "apple:" prefix as the full login, so an "aid" equal to the earlier "at"
         // leads to the same login key. The quick token is only checked for being present.
         json r = Login(c, "apple:" + Str(c.body, "aid"));
         r["s"] = Str(c.body, "qt").empty() ? 2 : 1;
         r["lt"] = 2;
         return Envelope(kOk, r);
       }}},
      {"/Status/GetServerStatus", {true, false, [](const Call& c) { return Envelope(kOk, {{"v", c.version}}); }}},
      {"/UserProfile/GetUserInfo", {true, false, [](const Call& c) {
         const auto user = c.store.User(Str(c.body, "uid"));
         // An unknown user is not an error here: the envelope is fine and "u" is null.
         return Envelope(kOk, {{"u", user ? UserJson(*user) : json(nullptr)}});
       }}},
      {"/UserProfile/GetUsersInfo", {true, false, [](const Call& c) {
         json users = json::array();
         if (const auto ids = c.body.find("uids"); ids != c.body.end() && ids->is_array()) {
           for (const json& id : *ids) {
             // Ids that are not strings or not in the store are left out, so the list can be
             // shorter than the request and has to be matched by "uid", not by position.
             if (!id.is_string()) continue;
             if (const auto user = c.store.User(id.get<std::string>())) users.push_back(UserJson(*user));
           }
         }
         return Envelope(kOk, {{"u", users}});
       }}},
      {"/UserProfile/SetUserName", {true, true, [](const Call& c) { return ProfileUpdate(c, true); }}},
      {"/UserProfile/SetUserPicture", {true, true, [](const Call& c) { return ProfileUpdate(c, false); }}},
      {"/Config/GetActiveSeasons", {false, false, [](const Call& c) {
         const int64_t now = NowSeconds();
         json seasons = json::array();
         for (const StoredSeason& s : c.store.Seasons(Str(c.body, "gid"), static_cast<int32_t>(Int(c.body, "lt")))) {
           if (s.start <= now && now < s.end) seasons.push_back(ActiveSeasonJson(s, now));
         }
         return Envelope(kOk, {{"s", seasons.empty() ? 3 : 1}, {"cs", seasons}});
       }}},
      {"/Config/GetNextSeasons", {false, false, [](const Call& c) {
         const int64_t now = NowSeconds();
         json seasons = json::array();
         for (const StoredSeason& s : c.store.Seasons(Str(c.body, "gid"), static_cast<int32_t>(Int(c.body, "lt")))) {
           // Strictly later than now, so a season that starts in this very second is listed as
           // active and not as next.
           if (s.start > now) {
             seasons.push_back({{"id", s.id}, {"f", s.filter}, {"tts", s.start - now}, {"lt", s.leaderboardType}});
           }
         }
         return Envelope(kOk, {{"s", seasons.empty() ? 2 : 1}, {"ns", seasons}});
       }}},
      {"/Config/GetSeason", {false, false, [](const Call& c) {
         const auto season = c.store.Season(static_cast<int32_t>(Int(c.body, "sid")));
         // An unknown season fails the envelope itself here, whereas the score operations report
         // it inside a good one.
         if (!season) return Envelope(5);
         const int64_t now = NowSeconds();
         json periods = json::array();
         for (const StoredPeriod& p : season->periods) {
           periods.push_back({{"id", p.id}, {"st", p.start}, {"et", p.end}, {"rid", p.rewardId},
                              {"lk", p.localizationKey}, {"a", p.start <= now && now < p.end}});
         }
         return Envelope(kOk, {{"id", season->id}, {"gid", 1}, {"lid", season->leaderboardConfigId},
                               {"f", season->filter}, {"st", season->start}, {"et", season->end}, {"p", periods},
                               {"lk", season->localizationKey}, {"ia", season->start <= now && now < season->end}});
       }}},
      {"/Config/GetReward", {false, false, [](const Call& c) {
         const int64_t id = Int(c.body, "rcid");
         // Also catches a missing or non-numeric id, which Int reads as 0. Each positive id gets
         // the same three items.
         if (id < 1) return Envelope(5);
         json items = json::array({{{"rk", 1}, {"rw", "coins:500"}}, {{"rk", 2}, {"rw", "coins:300"}},
                                   {{"rk", 3}, {"rw", "coins:100"}}});
         return Envelope(kOk, {{"id", id}, {"gid", 1}, {"n", "reward " + std::to_string(id)}, {"rt", 1}, {"i", items}});
       }}},
      {"/Leaderboard/AddScore", {false, true, [](const Call& c) {
         const auto season = c.store.Season(static_cast<int32_t>(Int(c.body, "sid")));
         if (!season) return Envelope(kOk, {{"ss", 3}, {"ns", 0}});
         const int64_t now = NowSeconds();
         // Tested before the periods, because a season that is over would usually have no running
         // period either and would be reported as 4 instead of 5.
         if (now >= season->end) return Envelope(kOk, {{"ss", 5}, {"ns", 0}});
         const StoredPeriod* period = RunningPeriod(*season, now);
         if (!period) return Envelope(kOk, {{"ss", 4}, {"ns", 0}});
         const auto score = c.body.find("s");
         // Read as a double so that 2.5 points stay 2.5. A missing or non-numeric score counts as
         // 0 and is still passed to the store.
         const double points = score != c.body.end() && score->is_number() ? score->get<double>() : 0;
         const double total = c.store.AddScore(Str(c.body, "gid"), season->id, period->id, *c.userId, points, now);
         return Envelope(kOk, {{"ss", 1}, {"ns", total}});
       }}},
      {"/Leaderboard/GetCurrentGroup", {false, true, [](const Call& c) {
         const auto season = c.store.Season(static_cast<int32_t>(Int(c.body, "sid")));
         if (!season) return Envelope(kOk, {{"s", 2}, {"gs", json::array()}});
         const StoredPeriod* period = RunningPeriod(*season, NowSeconds());
         if (!period) return Envelope(kOk, {{"s", 8}, {"gs", json::array()}});
         json rows = json::array();
         bool played = false;
         for (const StoredScore& score : c.store.Scores(season->id, period->id)) {
           // One pass both collects the rows and looks for the caller. If the caller has no score
           // in this period, the rows are dropped and status 7 goes out with an empty list.
           played = played || score.userId == *c.userId;
           rows.push_back({{"uid", score.userId}, {"s", score.score}, {"lp", score.lastPlayed}});
         }
         if (!played) return Envelope(kOk, {{"s", 7}, {"gs", json::array()}});
         return Envelope(kOk, {{"s", 1}, {"gs", rows}});
       }}},
      {"/Leaderboard/GetUserStatus", {false, true, [](const Call& c) {
         const int64_t now = NowSeconds();
         // A set of bits: 2 for a score in a running period, 4 for a result not yet shown. A
         // player with both gets 6, one with neither 0.
         int status = 0;
         double total = 0;
         json pending = json::array();
         // Holds copies of the seasons, so the period pointers taken from them below stay valid
         // through the loop.
         std::vector<StoredSeason> seasons;
         if (c.body.contains("sid")) {
           // An unknown season leaves the list empty, which answers status 0 and not an error.
           if (auto season = c.store.Season(static_cast<int32_t>(Int(c.body, "sid")))) seasons.push_back(*season);
         } else {
           seasons = c.store.Seasons(Str(c.body, "gid"), 1);
         }
         for (const StoredSeason& season : seasons) {
           if (const StoredPeriod* period = RunningPeriod(season, now)) {
             for (const StoredScore& score : c.store.Scores(season.id, period->id)) {
               if (score.userId == *c.userId) {
                 status |= 2;
                 // Adds up over all the seasons looked at, so without a "sid" the total can span
                 // several.
                 total += score.score;
               }
             }
           }
           // Pending: the player scored in the season's last ended period and its result was not marked yet.
           if (const StoredPeriod* ended = LastEndedPeriod(season, now)) {
             bool scored = false;
             for (const StoredScore& score : c.store.Scores(season.id, ended->id)) scored |= score.userId == *c.userId;
             // Only the last ended period is considered, the same one SetResultDisplayed marks.
             // Once it is marked, the season drops out of the pending list.
             if (scored && !c.store.ResultDisplayed(season.id, ended->id, *c.userId)) {
               status |= 4;
               pending.push_back(season.id);
             }
           }
         }
         return Envelope(kOk, {{"us", status}, {"prs", pending}, {"s", total}});
       }}},
      {"/Leaderboard/GetLastPeriodResult", {false, true, [](const Call& c) {
         const auto season = c.store.Season(static_cast<int32_t>(Int(c.body, "sid")));
         // Null for an unknown season as well as for one without an ended period; both get the
         // same answer, status 2.
         const StoredPeriod* period = season ? LastEndedPeriod(*season, NowSeconds()) : nullptr;
         if (!period) return Envelope(kOk, {{"st", 2}, {"sid", Int(c.body, "sid")}, {"pid", 0}, {"lid", 0},
                                            {"sc", json::array()}});
         json rows = json::array();
         int rank = 0;
         for (const StoredScore& score : c.store.Scores(season->id, period->id)) {
           // The rank is the position in the store's list, so two equal scores still get different
           // ranks, such as 1 and 2.
           ++rank;
           rows.push_back({{"uid", score.userId}, {"rk", rank}, {"s", score.score},
                           {"rw", PeriodRewardText(rank)}});
         }
         return Envelope(kOk, {{"st", 1}, {"sid", season->id}, {"pid", period->id}, {"lid", 1}, {"sc", rows}});
       }}},
      {"/Leaderboard/SetResultDisplayed", {false, true, [](const Call& c) {
         const auto season = c.store.Season(static_cast<int32_t>(Int(c.body, "sid")));
         const StoredPeriod* period = season ? LastEndedPeriod(*season, NowSeconds()) : nullptr;
         if (!period) return Envelope(kOk, {{"s", 3}});
         // The mark is kept per season, period and player, the same three values GetUserStatus
         // looks up.
         return Envelope(kOk, {{"s", c.store.MarkResultDisplayed(season->id, period->id, *c.userId) ? 1 : 2}});
       }}},
      {"/Team/GetCurrentTeamInfo", {false, true, [](const Call& c) {
         const auto teamId = c.store.TeamOfUser(*c.userId);
         const auto team = teamId ? c.store.Team(*teamId) : std::nullopt;
         // Covers a player without a team and a team id the store does not hold. "bi" and "m" are
         // sent empty, so the shape of the answer stays the same.
         if (!team) return Envelope(kOk, {{"ti", {{"bi", json::object()}, {"m", json::array()}}}});
         return Envelope(kOk, {{"ti", {{"bi", TeamBasic(c.store, *team)}, {"m", TeamMembersJson(c.store, team->id)}}}});
       }}},
      {"/Team/GetTeamsMinimalInfo", {false, true, [](const Call& c) {
         json teams = json::array();
         if (const auto ids = c.body.find("tids"); ids != c.body.end() && ids->is_array()) {
           for (const json& id : *ids) {
             if (!id.is_string()) continue;
             if (const auto team = c.store.Team(id.get<std::string>())) {
               teams.push_back({{"id", team->id}, {"n", team->name}, {"l", team->logo}});
             }
           }
         }
         return Envelope(kOk, {{"t", teams}});
       }}},
      {"/Team/GetAvailableTeams", {false, true, [](const Call& c) {
         json teams = json::array();
         for (const StoredTeam& team : c.store.TeamsNamed("")) {
           // A missing "lg" reads as 0 and then matches only teams whose language is 0.
           if (team.language == Int(c.body, "lg")) teams.push_back(TeamBasic(c.store, team));
         }
         // Status 2 tells a player who already has a team, but the list is sent all the same.
         return Envelope(kOk, {{"s", c.store.TeamOfUser(*c.userId) ? 2 : 1}, {"t", teams}});
       }}},
      {"/Team/GetCurrentTeamMembers", {false, true, [](const Call& c) {
         const auto teamId = c.store.TeamOfUser(*c.userId);
         if (!teamId) return Envelope(kOk, {{"s", 2}});
         return Envelope(kOk, {{"s", 1}, {"m", TeamMembersJson(c.store, *teamId)}});
       }}},
      {"/Team/SearchTeamsByName", {false, true, [](const Call& c) {
         json teams = json::array();
         for (const StoredTeam& team : c.store.TeamsNamed(Str(c.body, "n"))) teams.push_back(TeamBasic(c.store, team));
         return Envelope(kOk, {{"t", teams}});
       }}},
      {"/TeamLeaderboard/AddTeamScore", {false, true, [](const Call& c) {
         const std::string teamId = Str(c.body, "tid");
         if (!c.store.Team(teamId)) return Envelope(kOk, {{"ss", 7}, {"ns", 0}, {"nus", 0}});
         const auto score = c.body.find("s");
         const double points = score != c.body.end() && score->is_number() ? score->get<double>() : 0;
         const double total =
             c.store.AddTeamScore(teamId, static_cast<int32_t>(Int(c.body, "sid")), *c.userId, points);
         return Envelope(kOk, {{"ss", 1}, {"ns", total}, {"nus", points}});
       }}},
      {"/TeamLeaderboard/GetCurrentGroup", {false, true, [](const Call& c) {
         const auto season = c.store.Season(static_cast<int32_t>(Int(c.body, "sid")));
         if (!season) return Envelope(kOk, {{"s", 2}, {"ts", json::array()}, {"ms", json::array()}});
         if (!RunningPeriod(*season, NowSeconds())) return Envelope(kOk, {{"s", 8}, {"ts", json::array()}, {"ms", json::array()}});
         // A player sees only their own team's group.
         const std::string teamId = Str(c.body, "tid");
         // Compares an optional with a string: a player without a team differs from whatever "tid"
         // was sent, so that case ends here too.
         if (c.store.TeamOfUser(*c.userId) != teamId)
           return Envelope(kOk, {{"s", 3}, {"ts", json::array()}, {"ms", json::array()}});
         json teams = json::array();
         bool played = false;
         for (const auto& [id, total] : c.store.TeamScores(season->id)) {
           // Here it is the team that must have a score in the season; the caller may have none.
           played = played || id == teamId;
           teams.push_back({{"uid", id}, {"s", total}, {"lp", 0}});
         }
         if (!played) return Envelope(kOk, {{"s", 7}, {"ts", json::array()}, {"ms", json::array()}});
         json members = json::array();
         // The rows follow the member list and not the scores, so members who have not scored
         // appear as well.
         for (const auto& member : c.store.TeamMembers(teamId)) {
           members.push_back({{"uid", member.first}, {"s", c.store.TeamMemberScore(teamId, season->id, member.first)},
                              {"lp", 0}, {"st", 1}});
         }
         return Envelope(kOk, {{"s", 1}, {"ts", teams}, {"ms", members}});
       }}},
      {"/TeamLeaderboard/GetLastPeriodResult", {false, true, [](const Call& c) {
         // Fixed answer for any season: status 2 and empty lists, with the requested "sid" sent
         // back.
         return Envelope(kOk, {{"st", 2}, {"sid", Int(c.body, "sid")}, {"pid", 0}, {"lid", 0},
                               {"ts", json::array()}, {"ms", json::array()}});
       }}},
      {"/TeamLeaderboard/GetTopLeaderboard", {false, true, [](const Call& c) {
         constexpr size_t kTopTeams = 50;
         json rows = json::array();
         const std::string teamId = Str(c.body, "tid");
         bool ranked = false;
         for (const auto& [id, total] : c.store.TopTeams()) {
           // Cutting off before the comparison means that a team in place 51 counts as unranked
           // and gets status 2.
           if (rows.size() == kTopTeams) break;
           ranked = ranked || id == teamId;
           // The size is read before the row is added, so the first team gets rank 1.
           rows.push_back({{"uid", id}, {"rk", rows.size() + 1}, {"s", total}});
         }
         return Envelope(kOk, {{"s", c.body.contains("tid") && !ranked ? 2 : 1}, {"ts", rows}});
       }}},
  };
  return operations;
}

}  // namespace

const char* ToString(Failure failure) {
  // Has no default, so a compiler that warns about unhandled enumerators can point out a new one.
  // The "?" is for values outside the enum.
  switch (failure) {
    case Failure::None: return "None";
    case Failure::Stall: return "Stall";
    case Failure::Status500: return "Status500";
    case Failure::Status503: return "Status503";
    case Failure::TornBody: return "TornBody";
    case Failure::WrongShape: return "WrongShape";
    case Failure::ErrorStatus: return "ErrorStatus";
    case Failure::Oversized: return "Oversized";
  }
  return "?";
}

// Matches the name exactly, case included, and returns the first hit.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return "<none>";
}

// Listening has begun when the constructor returns. With port 0 the system picks a free one; a
// fixed port that is taken throws.
GameServiceServer::GameServiceServer(std::shared_ptr<GameServiceStore> store, int port)
    : store_(std::move(store)), port_(port) {
  Start();
}

GameServiceServer::~GameServiceServer() {
  {
    std::lock_guard lock(mutex_);
    // Set before Down, so that stalled handlers leave without an answer. Down alone would let them
    // carry on and answer normally.
    stopping_ = true;
  }
  released_.notify_all();
  Down();
}

std::string GameServiceServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void GameServiceServer::Start() {
  server_ = std::make_unique<httplib::Server>();
  // One request per connection: Down() then never waits for an idle keep-alive.
  server_->set_keep_alive_max_count(1);
  // Takes every POST path, so requests to unknown operations are recorded too and get their 404
  // from Handle.
  server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
  if (port_ == 0) {
    // The chosen port is stored, so a later Up binds the same one and an endpoint already given to
    // a client stays right.
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else if (!server_->bind_to_port("127.0.0.1", port_)) {
    throw std::runtime_error("game-service server: port " + std::to_string(port_) + " is taken");
  }
  if (port_ <= 0) throw std::runtime_error("game-service server: no free port");
  // The thread holds a plain pointer to the server. Down joins the thread before it destroys the
  // server, and that order has to stay.
  thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

void GameServiceServer::Down() {
  // Makes a second call harmless, as when the destructor runs after a test has already called
  // Down.
  if (!server_) return;
  {
    // Stalled handlers must end before the listener can stop.
    std::lock_guard lock(mutex_);
    // Raises the count as Heal does but leaves the failures alone, so they apply again after Up.
    ++healCount_;
  }
  released_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

void GameServiceServer::Up() {
  if (!server_) Start();
}

void GameServiceServer::Fail(Failure failure, const std::string& path) {
  std::lock_guard lock(mutex_);
  // Added behind the earlier ones, and FailureFor reads from the back, so the latest matching call
  // wins.
  failures_.emplace_back(path, failure);
}

void GameServiceServer::Heal() {
  {
    std::lock_guard lock(mutex_);
    failures_.clear();
    // The changed count is what stalled handlers wait for. Clearing the list would not wake them,
    // since each has already picked its failure.
    ++healCount_;
  }
  released_.notify_all();
}

void GameServiceServer::SetVersion(std::string version) {
  std::lock_guard lock(mutex_);
  version_ = std::move(version);
}

std::vector<RecordedRequest> GameServiceServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::optional<std::string> GameServiceServer::LastPlayer() const {
  // Works on a copy, so the store is asked without holding the mutex.
  const std::vector<RecordedRequest> requests = Requests();
  // Goes from the newest request back and passes over those whose token names no player, such as
  // logins.
  for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
    if (auto user = store_->UserOfToken(request->Header("Brovik-UserToken"))) return user;
  }
  return std::nullopt;
}

std::vector<RecordedRequest> GameServiceServer::RequestsTo(const std::string& path) const {
  std::vector<RecordedRequest> matching;
  // The loop keeps the returned copy alive to its end, so its elements can be moved out without
  // touching the log. The path is compared without the query.
  for (RecordedRequest& request : Requests()) {
    if (request.path == path) matching.push_back(std::move(request));
  }
  return matching;
}

void GameServiceServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  // Also empties what LastPlayer searches, so it finds no one until the next request with a live
  // token.
  requests_.clear();
}

// The caller must hold the mutex. An empty path matches everything, and a later None makes an
// exception: Status500 for all paths followed by None for "/User/Login" leaves only the login
// working.
Failure GameServiceServer::FailureFor(const std::string& path, const std::string& target) const {
  for (auto it = failures_.rbegin(); it != failures_.rend(); ++it) {
    if (it->first.empty() || it->first == path || it->first == target) return it->second;
  }
  return Failure::None;
}

void GameServiceServer::Handle(const httplib::Request& request, httplib::Response& response) {
  Failure failure;
  std::string version;
  {
    std::unique_lock lock(mutex_);
    RecordedRequest recorded{request.path, request.target, request.body, {}};
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
    // Recorded before any failure applies, so requests that are stalled or refused show up as
    // well.
    requests_.push_back(std::move(recorded));
    failure = FailureFor(request.path, request.target);
    version = version_;
    if (failure == Failure::Stall) {
      const int64_t heal = healCount_;
      // The mutex is free during the wait, so other requests and Heal can proceed. The handler
      // compares with the count it saw, so a Heal followed at once by a new Fail still lets it go.
      released_.wait_for(lock, kLongestStall, [&] { return stopping_ || healCount_ != heal; });
      // After a Heal, or after 20 s without one, the request is answered as if nothing had
      // happened.
      failure = Failure::None;
      if (stopping_) return;
    }
  }
  // Looked up before the failure is applied, so an unknown path gets 404 even while a failure for
  // all paths is set.
  const auto operation = Operations().find(request.path);
  if (operation == Operations().end()) {
    response.status = 404;
    response.set_content("no such operation", "text/plain");
    return;
  }
  // The failures that return from here do so before the body is read, so the store stays
  // unchanged.
  switch (failure) {
    case Failure::Status500:
      response.status = 500;
      response.set_content("server fault", "text/plain");
      return;
    case Failure::Status503:
      response.status = 503;
      response.set_content("down for maintenance", "text/plain");
      return;
    case Failure::WrongShape:
      response.set_content(R"(["not","an","envelope"])", "application/json");
      return;
    case Failure::Oversized:
      response.set_content(R"({"s":1,"r":{"v":")" + std::string(kOversizedBytes, 'x') + R"("}})", "application/json");
      return;
    case Failure::ErrorStatus:
      response.set_content(Envelope(operation->second.userService ? kUserServiceError : kLeaderboardError).dump(),
                           "application/json");
      return;
    // None and TornBody go on: a torn answer needs the real one first.
    default:
      break;
  }
  json body = json::object();
  if (!request.body.empty()) {
    // Parsing with exceptions off gives a discarded value for broken JSON, which the next check
    // turns into a 400. An empty body skips this and counts as an empty object.
    body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
      response.status = 400;
      response.set_content("the body is not a JSON object", "text/plain");
      return;
    }
  }
  std::optional<std::string> userId;
  if (operation->second.needsToken) {
    userId = store_->UserOfToken(request.get_header_value("Brovik-UserToken"));
    if (!userId) {
      // A missing or unknown token gets 99 from the user service and 3 from the others, both with
      // HTTP success.
      response.set_content(Envelope(operation->second.userService ? kUserServiceError : kUnknownUser).dump(),
                           "application/json");
      return;
    }
  }
  std::string text = operation->second.answer(Call{body, userId, *store_, version}).dump();
  // Cut only after the operation has run, so the store has already changed: a score sent this way
  // counts although the client cannot read the answer.
  if (failure == Failure::TornBody) text.resize(text.size() / 2);
  response.set_content(text, "application/json");
}

}  // namespace velmora::services::testing
