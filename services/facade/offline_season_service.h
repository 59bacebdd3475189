#pragma once
/// A test double of the facade's season calls as they answer with no server
/// reachable: every call ends on a later frame with ServiceUnavailable 998.

#include "engine/di/inject.h"
#include "services/facade/season_contracts.h"

namespace ClientBundle {

class OfflineConfigurationService final : public IClientBundleConfigurationService {
 public:
  using Interfaces = engine::di::Interfaces<IClientBundleConfigurationService>;

  engine::tasks::Task<BundleResult<GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>> SafeGetCurrentSeasonInfoAsync(
      LeaderboardType leaderboardType, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<engine::core::TimeSpan, GetCurrentSeasonInfoError>> SafeGetCurrentPeriodRemainingTimeAsync(
      LeaderboardType leaderboardType, engine::tasks::CancellationToken token) override;

  /// Calls so far.
  int32_t SeasonCalls() const { return seasonCalls_; }

 private:
  int32_t seasonCalls_ = 0;
};

}  // namespace ClientBundle
