#pragma once
/// The leaderboard service's wire records: its envelope status, seasons with
/// their periods and filters, reward configurations, scores, groups and
/// period results, and the item of the score retry cache. Times are epoch
/// seconds (UTC), durations whole seconds; an id below 1 means none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "services/clients/user/request_frame.h"
#include "services/clients/user/user_models.h"

namespace Brovik::GameServices::Leaderboard {

enum class ResponseBaseStatus : int32_t { Ok = 1, GameIdNotFound = 2, UserNotFound = 3, Error = 4, ResourceNotFound = 5 };
std::string_view ToString(ResponseBaseStatus status);
inline bool IsError(ResponseBaseStatus status) { return status != ResponseBaseStatus::Ok; }

enum class LeaderboardType : int32_t { Individual = 1, Team = 2 };
enum class GetActiveSeasonStatus : int32_t { Ok = 1, GameIdNotFound = 2, NoActiveSeason = 3 };
enum class GetNextSeasonStatus : int32_t { Ok = 1, NoNextSeason = 2 };
enum class RewardType : int32_t { ByFixedRank = 1 };
enum class SetScoreStatus : int32_t {
  Ok = 1, NewGroup = 2, SeasonNotFound = 3, NoActivePeriod = 4, SeasonFinished = 5, InvalidConfiguration = 6
};
enum class GetGroupScoreStatus : int32_t {
  Ok = 1, SeasonNotFound = 2, GroupNotFound = 3, PeriodFinished = 4, SeasonFinished = 5,
  InvalidConfiguration = 6, UserHasNotPlayedThisPeriod = 7, NoActivePeriod = 8
};
enum class UserStatus : int32_t { None = 0, AlreadyInGroupThisPeriod = 2, PreviousPeriodResultAvailable = 4, GroupIsComputing = 8 };
enum class PeriodResultStatus : int32_t { Ok = 1, NoResultToDisplay = 2 };
enum class PeriodResultMarkStatus : int32_t { Ok = 1, AlreadyMarked = 2, NoResultToMark = 3, Error = 99 };

// ---- Season filters ----

enum class FilterOperator : int32_t { Equals = 0, NotEquals = 1 };
/// "=" and "!=", nothing for another value.
std::optional<std::string> GetStringRepresentation(FilterOperator op);
std::optional<FilterOperator> GetFilterOperator(std::string_view text);

struct Filter {
  std::string Key;
  std::string Value;
  FilterOperator Operator = FilterOperator::Equals;
  std::string ToString() const;
  bool operator==(const Filter&) const = default;
};

struct FilterParser {
  /// The filters of a season's filter text: every key, operator and value
  /// run together ([0-9A-Za-z_]+ either side); whatever lies between is ignored.
  static std::vector<Filter> Deserialize(std::string_view text);
};

/// A season's filters, against which a client's filters are matched.
class FilterCollection {
 public:
  FilterCollection() = default;
  explicit FilterCollection(std::string_view text) : filters_(FilterParser::Deserialize(text)) {}
  /// A season without filters matches anyone; each season filter needs a
  /// client filter (operator Equals) of its key with the same value (Equals)
  /// or another value (NotEquals).
  bool Matches(const std::vector<Filter>& inputFilters) const;
  const std::vector<Filter>& Filters() const { return filters_; }
  std::string ToString() const;

 private:
  std::vector<Filter> filters_;
};

// ---- Seasons ----

struct CurrentPeriod {
  int64_t Id = 0;
  std::string LocalizationKey;
  engine::core::TimeSpan RemainingTime;
  engine::core::DateTime StartDate;
  engine::core::DateTime EndDate;
  std::optional<int32_t> RewardId;
};

struct NextPeriod {
  int64_t Id = 0;
  std::string LocalizationKey;
  engine::core::TimeSpan TimeToStart;
  engine::core::TimeSpan Duration;
  std::optional<int32_t> RewardId;
};

struct ActiveSeason {
  int32_t Id = 0;
  FilterCollection Filters;
  engine::core::TimeSpan RemainingTime;
  engine::core::DateTime StartDate;
  engine::core::DateTime EndDate;
  int32_t LeaderboardConfigId = 0;
  LeaderboardType Type = LeaderboardType::Individual;
  std::string LocalizationKey;
  /// None when the embedded period's id is below 1.
  std::optional<CurrentPeriod> Current;
  /// By time to start, the server's order among equals.
  std::vector<NextPeriod> NextPeriods;
};

struct NextSeasonId {
  int32_t Id = 0;
  FilterCollection Filters;
  engine::core::TimeSpan TimeToStart;
  LeaderboardType Type = LeaderboardType::Individual;
};

struct Period {
  int64_t Id = 0;
  engine::core::DateTime StartDate;
  engine::core::DateTime EndDate;
  std::optional<int32_t> RewardId;
  std::string LocalizationKey;
  bool IsActive = false;
};

struct RewardItem {
  int32_t Rank = 0;
  std::string Reward;
};

struct GetServerStatusResponse : User::GetServerStatusResponse {};

struct GetActiveSeasonsResponse {
  GetActiveSeasonStatus Status{};
  std::vector<ActiveSeason> CurrentSeasons;
};
struct GetNextSeasonsResponse {
  GetNextSeasonStatus Status{};
  std::vector<NextSeasonId> NextSeasons;
};
struct GetSeasonResponse {
  int32_t Id = 0;
  int32_t GameId = 0;
  int32_t LeaderboardConfigId = 0;
  FilterCollection Filters;
  engine::core::DateTime StartDate;
  engine::core::DateTime EndDate;
  std::vector<Period> Periods;
  std::string LocalizationKey;
  bool IsActive = false;
};
struct GetRewardConfigurationResponse {
  int32_t Id = 0;
  int32_t GameId = 0;
  std::string ConfigurationName;
  RewardType Type{};
  std::vector<RewardItem> RewardItems;
};

void from_json(const nlohmann::json& json, CurrentPeriod& value);
void from_json(const nlohmann::json& json, NextPeriod& value);
void from_json(const nlohmann::json& json, ActiveSeason& value);
void from_json(const nlohmann::json& json, NextSeasonId& value);
void from_json(const nlohmann::json& json, Period& value);
void from_json(const nlohmann::json& json, RewardItem& value);
void from_json(const nlohmann::json& json, GetServerStatusResponse& value);
void from_json(const nlohmann::json& json, GetActiveSeasonsResponse& value);
void from_json(const nlohmann::json& json, GetNextSeasonsResponse& value);
void from_json(const nlohmann::json& json, GetSeasonResponse& value);
void from_json(const nlohmann::json& json, GetRewardConfigurationResponse& value);

// ---- Scores and results ----

struct AddScoreResponse {
  SetScoreStatus ScoreStatus{};
  double NewScore = 0;
};
struct UserScore {
  std::string UserId;
  double Score = 0;
  int64_t LastPlayedTimestamp = 0;
};
struct GetCurrentGroupResponse {
  GetGroupScoreStatus Status{};
  std::vector<UserScore> GroupScores;
};
struct GetUserStatusResponse {
  UserStatus Status = UserStatus::None;
  std::vector<int32_t> PendingResultSeasonIds;
  double Score = 0;
};
struct RankedScore {
  std::string UserId;
  int32_t Rank = 0;
  double Score = 0;
  std::string Reward;
};
struct GetLastPeriodResultResponse {
  PeriodResultStatus Status{};
  int32_t SeasonId = 0;
  int64_t PeriodId = 0;
  int64_t LeagueId = 0;
  std::vector<RankedScore> Scores;
};
struct SetResultDisplayedResponse {
  PeriodResultMarkStatus Status{};
};

void from_json(const nlohmann::json& json, AddScoreResponse& value);
void from_json(const nlohmann::json& json, UserScore& value);
void from_json(const nlohmann::json& json, GetCurrentGroupResponse& value);
void from_json(const nlohmann::json& json, GetUserStatusResponse& value);
void from_json(const nlohmann::json& json, RankedScore& value);
void from_json(const nlohmann::json& json, GetLastPeriodResultResponse& value);
void from_json(const nlohmann::json& json, SetResultDisplayedResponse& value);

/// One undelivered score for one season, kept in the retry cache until a
/// resend delivers it. Each is its own entry, also for the same season.
struct AddScoreInfo {
  std::string id;  ///< a fresh identifier, 8-4-4-4-12 lower-case hex
  std::string gid;
  int32_t sid = 0;
  std::string uid;
  double s = 0;

  std::string GetCacheKey() const { return id; }
  std::string ToString() const;
  bool operator==(const AddScoreInfo&) const = default;
};
void to_json(nlohmann::json& json, const AddScoreInfo& info);
/// Refuses an entry without an id: every entry is kept under its id.
void from_json(const nlohmann::json& json, AddScoreInfo& info);

}  // namespace Brovik::GameServices::Leaderboard
