/*
 * Reads the service's JSON into typed records, parses and matches season filter text, and converts
 * retry cache entries both ways. Except for the one that defers to User, the from_json functions
 * call RequireRecord before touching their target, then pull short keys through Field and pass
 * numbers on to helpers that clamp durations, convert dates or drop reward ids below 1. Filter
 * text becomes Filter values in FilterParser, which FilterCollection then compares with a client's
 * filters.
 */
#include "services/clients/leaderboard/leaderboard_models.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Brovik::GameServices::Leaderboard {

using engine::core::DateTime;
using engine::core::TimeSpan;

// A number above 5 gives empty text without asking LeaderboardHostStatusName.
std::string_view ToString(ResponseBaseStatus status) {
  const auto number = static_cast<int32_t>(status);
  return number <= 5 ? LeaderboardHostStatusName(number) : std::string_view();
}

std::optional<std::string> GetStringRepresentation(FilterOperator op) {
  switch (op) {
    case FilterOperator::Equals: return "=";
    case FilterOperator::NotEquals: return "!=";
  }
  // Reached when the enum holds a number other than its two named values.
  return std::nullopt;
}

std::optional<FilterOperator> GetFilterOperator(std::string_view text) {
  if (text == "=") return FilterOperator::Equals;
  if (text == "!=") return FilterOperator::NotEquals;
  return std::nullopt;
}

// Gives "tier!=gold" for key tier, NotEquals and value gold. An operator without a text form adds
// nothing, so key and value then stand side by side.
std::string Filter::ToString() const { return Key + GetStringRepresentation(Operator).value_or("") + Value; }

namespace {
// Plain ASCII ranges keep the result independent of the locale and let a negative char through
// without harm; a byte of a multi-byte UTF-8 character ends a word.
bool IsFilterWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
}  // namespace

std::vector<Filter> FilterParser::Deserialize(std::string_view text) {
  // A hand-written scan of the matches of ([0-9A-Za-z_]+)(=|!=)([0-9A-Za-z_]+),
  // leftmost first and without overlap, as a regular-expression search finds them.
  std::vector<Filter> filters;
  // Where the next search begins: the end of the last match, so no character serves in two
  // filters.
  size_t position = 0;
  while (position < text.size()) {
    size_t found = text.npos;
    Filter filter;
    size_t matchEnd = 0;
    // Leaves the loop at the first match, since found is then set. The ++start after a continue
    // may skip text[keyEnd], which is never a word character and so cannot begin a key.
    for (size_t start = position; start < text.size() && found == text.npos; ++start) {
      if (!IsFilterWordChar(text[start])) continue;
      size_t keyEnd = start;
      while (keyEnd < text.size() && IsFilterWordChar(text[keyEnd])) ++keyEnd;
      // The key is greedy, but a shorter key cannot be followed by an operator
      // either, since its next character is a word character.
      size_t opEnd = keyEnd;
      FilterOperator op{};
      // keyEnd is at most text.size(), so substr cannot throw here; at the end of the text it
      // returns an empty or shortened view that equals neither operator.
      if (text.substr(keyEnd, 1) == "=") {
        op = FilterOperator::Equals;
        opEnd = keyEnd + 1;
      } else if (text.substr(keyEnd, 2) == "!=") {
        op = FilterOperator::NotEquals;
        opEnd = keyEnd + 2;
      } else {
        start = keyEnd;  // no match can start inside this word
        continue;
      }
      size_t valueEnd = opEnd;
      while (valueEnd < text.size() && IsFilterWordChar(text[valueEnd])) ++valueEnd;
      // An operator without a value is no match. In "a==b" the second "=" leaves the value of a
      // empty, the scan moves on to b, finds no operator after it and returns no filter.
      if (valueEnd == opEnd) {
        start = keyEnd;
        continue;
      }
      found = start;
      filter = Filter{std::string(text.substr(start, keyEnd - start)), std::string(text.substr(opEnd, valueEnd - opEnd)), op};
      matchEnd = valueEnd;
    }
    if (found == text.npos) break;
    filters.push_back(std::move(filter));
    // The value just taken cannot become the next key: "a=b=c" gives only a=b, because the search
    // resumes at "=c", where c has no operator.
    position = matchEnd;
  }
  return filters;
}

bool FilterCollection::Matches(const std::vector<Filter>& inputFilters) const {
  for (const Filter& filter : filters_) {
    // One client filter has to satisfy the season filter by itself. NotEquals still needs the key
    // to be present: tier!=gold accepts tier=silver but refuses a client that sends no tier. If a
    // client sends both tier=gold and tier=silver, the silver one is enough.
    const bool satisfied = std::any_of(inputFilters.begin(), inputFilters.end(), [&](const Filter& input) {
      if (input.Operator != FilterOperator::Equals || input.Key != filter.Key) return false;
      return filter.Operator == FilterOperator::Equals ? input.Value == filter.Value : input.Value != filter.Value;
    });
    if (!satisfied) return false;
  }
  return true;
}

// Filters are joined by commas inside brackets, as in "[region=eu,tier!=gold]"; no filters give
// "[]".
std::string FilterCollection::ToString() const {
  std::string text = "[";
  for (size_t i = 0; i < filters_.size(); ++i) text += (i ? "," : "") + filters_[i].ToString();
  return text + "]";
}

namespace {

// Clamps to 922,337,203,685 seconds either way, the largest count whose product with 10,000,000
// still fits int64_t. A larger duration from the server becomes that limit instead of overflowing.
TimeSpan FromWholeSeconds(int64_t seconds) {
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 10'000'000;
  return TimeSpan::FromSecondsExact(std::clamp<int64_t>(seconds, -kLimit, kLimit));
}
// Maps 0 and negative ids to nullopt, so callers test the optional and not a special number.
std::optional<int32_t> RewardIdOf(int32_t rid) {
  if (rid < 1) return std::nullopt;
  return rid;
}
template <class T>
T Field(const nlohmann::json& json, const char* key) {
  // Value-initialised, so whatever ReadField leaves untouched comes out as zero, false, empty text
  // or an empty list.
  T value{};
  ReadField(json, key, value);
  return value;
}

}  // namespace

// The braces fill the struct by position, so their order must follow the declaration in the
// header; swapping two dates would still compile. The whole record is built before the assignment,
// so an exception from a field leaves value as it was.
void from_json(const nlohmann::json& json, CurrentPeriod& value) {
  RequireRecord(json);
  value = {Field<int64_t>(json, "id"), Field<std::string>(json, "lk"), FromWholeSeconds(Field<int64_t>(json, "rs")),
           DateFromEpochSeconds(Field<int64_t>(json, "pst")), DateFromEpochSeconds(Field<int64_t>(json, "pet")),
           RewardIdOf(Field<int32_t>(json, "rid"))};
}

void from_json(const nlohmann::json& json, NextPeriod& value) {
  RequireRecord(json);
  // "tts" and "d" are both durations, so the compiler would not notice them changing places.
  value = {Field<int64_t>(json, "id"), Field<std::string>(json, "lk"), FromWholeSeconds(Field<int64_t>(json, "tts")),
           FromWholeSeconds(Field<int64_t>(json, "d")), RewardIdOf(Field<int32_t>(json, "rid"))};
}

void from_json(const nlohmann::json& json, ActiveSeason& value) {
  RequireRecord(json);
  // Clears a reused object first: Current is assigned below only when a period exists, and would
  // otherwise keep the previous season's one.
  value = {};
  value.Id = Field<int32_t>(json, "sid");
  value.Filters = FilterCollection(Field<std::string>(json, "f"));
  value.RemainingTime = FromWholeSeconds(Field<int64_t>(json, "srs"));
  value.StartDate = DateFromEpochSeconds(Field<int64_t>(json, "sst"));
  value.EndDate = DateFromEpochSeconds(Field<int64_t>(json, "set"));
  value.LeaderboardConfigId = Field<int32_t>(json, "lcid");
  value.Type = Field<LeaderboardType>(json, "lt");
  value.LocalizationKey = Field<std::string>(json, "slk");
  CurrentPeriod current;
  ReadField(json, "cp", current);
  // current starts with Id 0, so a "cp" that is not read, or carries an id below 1, leaves Current
  // empty.
  if (current.Id >= 1) value.Current = current;
  ReadField(json, "np", value.NextPeriods);
  // Stable, so periods with equal start times keep the order they arrived in: times 60, 10a, 10b
  // become 10a, 10b, 60.
  std::stable_sort(value.NextPeriods.begin(), value.NextPeriods.end(),
                   [](const NextPeriod& a, const NextPeriod& b) { return a.TimeToStart < b.TimeToStart; });
}

void from_json(const nlohmann::json& json, NextSeasonId& value) {
  RequireRecord(json);
  value = {Field<int32_t>(json, "id"), FilterCollection(Field<std::string>(json, "f")),
           FromWholeSeconds(Field<int64_t>(json, "tts")), Field<LeaderboardType>(json, "lt")};
}

void from_json(const nlohmann::json& json, Period& value) {
  RequireRecord(json);
  value = {Field<int64_t>(json, "id"), DateFromEpochSeconds(Field<int64_t>(json, "st")),
           DateFromEpochSeconds(Field<int64_t>(json, "et")), RewardIdOf(Field<int32_t>(json, "rid")),
           Field<std::string>(json, "lk"), Field<bool>(json, "a")};
}

void from_json(const nlohmann::json& json, RewardItem& value) {
  RequireRecord(json);
  value = {Field<int32_t>(json, "rk"), Field<std::string>(json, "rw")};
}

// The derived struct adds no fields, so filling its User base fills all of it. A field added to
// the derived struct would have to be read here.
void from_json(const nlohmann::json& json, GetServerStatusResponse& value) {
  User::from_json(json, static_cast<User::GetServerStatusResponse&>(value));
}

void from_json(const nlohmann::json& json, GetActiveSeasonsResponse& value) {
  RequireRecord(json);
  // A status that ReadField leaves untouched is 0, which none of GetActiveSeasonStatus's names
  // stand for, so it cannot pass for Ok.
  value = {Field<GetActiveSeasonStatus>(json, "s"), Field<std::vector<ActiveSeason>>(json, "cs")};
}

void from_json(const nlohmann::json& json, GetNextSeasonsResponse& value) {
  RequireRecord(json);
  value = {Field<GetNextSeasonStatus>(json, "s"), Field<std::vector<NextSeasonId>>(json, "ns")};
}

// Keys have meaning only within their record: "lid" fills LeaderboardConfigId here but LeagueId in
// GetLastPeriodResultResponse, and ActiveSeason reads its config id from "lcid".
void from_json(const nlohmann::json& json, GetSeasonResponse& value) {
  RequireRecord(json);
  value = {Field<int32_t>(json, "id"),
           Field<int32_t>(json, "gid"),
           Field<int32_t>(json, "lid"),
           FilterCollection(Field<std::string>(json, "f")),
           DateFromEpochSeconds(Field<int64_t>(json, "st")),
           DateFromEpochSeconds(Field<int64_t>(json, "et")),
           Field<std::vector<Period>>(json, "p"),
           Field<std::string>(json, "lk"),
           Field<bool>(json, "ia")};
}

void from_json(const nlohmann::json& json, GetRewardConfigurationResponse& value) {
  RequireRecord(json);
  value = {Field<int32_t>(json, "id"), Field<int32_t>(json, "gid"), Field<std::string>(json, "n"),
           Field<RewardType>(json, "rt"), Field<std::vector<RewardItem>>(json, "i")};
}

void from_json(const nlohmann::json& json, AddScoreResponse& value) {
  RequireRecord(json);
  value = {Field<SetScoreStatus>(json, "ss"), Field<double>(json, "ns")};
}

void from_json(const nlohmann::json& json, UserScore& value) {
  RequireRecord(json);
  value = {Field<std::string>(json, "uid"), Field<double>(json, "s"), Field<int64_t>(json, "lp")};
}

void from_json(const nlohmann::json& json, GetCurrentGroupResponse& value) {
  RequireRecord(json);
  value = {Field<GetGroupScoreStatus>(json, "s"), Field<std::vector<UserScore>>(json, "gs")};
}

// Here "s" is the score and "us" the status, whereas in GetCurrentGroupResponse "s" is the status.
void from_json(const nlohmann::json& json, GetUserStatusResponse& value) {
  RequireRecord(json);
  value = {Field<UserStatus>(json, "us"), Field<std::vector<int32_t>>(json, "prs"), Field<double>(json, "s")};
}

void from_json(const nlohmann::json& json, RankedScore& value) {
  RequireRecord(json);
  value = {Field<std::string>(json, "uid"), Field<int32_t>(json, "rk"), Field<double>(json, "s"),
           Field<std::string>(json, "rw")};
}

void from_json(const nlohmann::json& json, GetLastPeriodResultResponse& value) {
  RequireRecord(json);
  value = {Field<PeriodResultStatus>(json, "st"), Field<int32_t>(json, "sid"), Field<int64_t>(json, "pid"),
           Field<int64_t>(json, "lid"), Field<std::vector<RankedScore>>(json, "sc")};
}

void from_json(const nlohmann::json& json, SetResultDisplayedResponse& value) {
  RequireRecord(json);
  value = {Field<PeriodResultMarkStatus>(json, "s")};
}

// The score goes through the JSON writer, which keeps the digits needed to read the same double
// back: 12.5 prints as 12.5, where std::to_string would give 12.500000.
std::string AddScoreInfo::ToString() const {
  return "Id: " + id + ", GameId: " + gid + ", SeasonId: " + std::to_string(sid) + ", UserId: " + uid +
         ", Score: " + nlohmann::json(s).dump();
}

void to_json(nlohmann::json& json, const AddScoreInfo& info) {
  // Each inner pair starts with a string, so nlohmann builds an object and not an array. The keys
  // must match those read in from_json below, or stored entries lose fields on reload.
  json = {{"id", info.id}, {"gid", info.gid}, {"sid", info.sid}, {"uid", info.uid}, {"s", info.s}};
}

void from_json(const nlohmann::json& json, AddScoreInfo& info) {
  RequireRecord(json);
  info = {Field<std::string>(json, "id"), Field<std::string>(json, "gid"), Field<int32_t>(json, "sid"),
          Field<std::string>(json, "uid"), Field<double>(json, "s")};
  // GetCacheKey returns the id, so entries with empty ids would all share one key. The check runs
  // after the assignment, so info has already been overwritten when this throws.
  if (info.id.empty()) throw std::invalid_argument("a retry entry without an id");
}

}  // namespace Brovik::GameServices::Leaderboard
