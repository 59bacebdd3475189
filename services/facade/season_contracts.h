#pragma once
/// The facade's season call as the home screen's leaderboard button reads
/// it: the current season of a leaderboard type, with its current period or
/// the next one. Seasons stay in the facade's memory for 10 minutes, so an
/// answer may come within the frame of the call.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "services/facade/client_bundle_contracts.h"

namespace ClientBundle {

enum class LeaderboardType : int32_t { Individual = 1, Team = 2 };

enum class GetCurrentSeasonInfoError : int32_t {
  GameIdNotFound = 2,
  NoActiveSeason = 3,
  NoActivePeriod = 4,
  UserNotEligible = 997,
  ServiceUnavailable = 998,
  InnerException = 999,
};
std::string ErrorName(GetCurrentSeasonInfoError error);

struct SeasonInfo {
  int32_t Id = 0;
  engine::core::TimeSpan RemainingTime;
  engine::core::DateTime StartDate;
  engine::core::DateTime EndDate;
  int32_t LeaderboardConfigId = 0;
  LeaderboardType Type = LeaderboardType::Individual;
  std::string LocalizationKey;
};

struct CurrentPeriodInfo {
  int64_t Id = 0;
  std::string LocalizationKey;
  engine::core::TimeSpan RemainingTime;
  engine::core::DateTime StartDate;
  engine::core::DateTime EndDate;
  std::optional<int32_t> RewardId;
};

struct NextPeriodInfo {
  int64_t Id = 0;
  std::string LocalizationKey;
  engine::core::TimeSpan TimeToStart;
  engine::core::TimeSpan Duration;
  std::optional<int32_t> RewardId;
};

struct GetCurrentSeasonInfoResult {
  SeasonInfo Season;
  std::optional<CurrentPeriodInfo> CurrentPeriod;
  std::optional<NextPeriodInfo> NextPeriod;
};

class IClientBundleConfigurationService {
 public:
  virtual ~IClientBundleConfigurationService() = default;
  virtual engine::tasks::Task<BundleResult<GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>>
  SafeGetCurrentSeasonInfoAsync(LeaderboardType leaderboardType, engine::tasks::CancellationToken token) = 0;
  /// The running period's remaining time of the current season; NoActivePeriod 4 without one.
  virtual engine::tasks::Task<BundleResult<engine::core::TimeSpan, GetCurrentSeasonInfoError>>
  SafeGetCurrentPeriodRemainingTimeAsync(LeaderboardType leaderboardType, engine::tasks::CancellationToken token) = 0;
};

}  // namespace ClientBundle
