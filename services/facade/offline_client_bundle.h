#pragma once
/// A test double of the facade's individual leaderboard: by default it answers
/// as the facade does with no server reachable (ServiceUnavailable 998 on a
/// later frame); a test mode scripts other answers.
///
/// Test modes:
///
/// | mode               | SafeIncreaseScoreAsync | SafeGetCurrentGroupUserInfoAsync | other calls    |
/// |--------------------|------------------------|----------------------------------|----------------|
/// | Offline (default)  | 998, next frame        | 998, next frame                  | 998, next frame |
/// | Never              | never ends             | never ends                       | never end      |
/// | OkAfter(t)         | ok after t             | never ends                       | 998, next frame |
/// | RankAfter(t, rank) | ok, next frame         | ok with `rank` after t           | 998, next frame |
///
/// Times are unscaled. A call's token ends its wait (the task ends cancelled).
/// Pending calls touch nothing of the stand-in, so they may outlive it.

#include <cstdint>

#include "engine/di/inject.h"
#include "services/facade/client_bundle_contracts.h"

namespace ClientBundle {

enum class OfflineFacadeMode { Offline, Never, OkAfter, RankAfter };

class OfflineIndividualLeaderboardService final : public IClientBundleIndividualLeaderboardService {
 public:
  using Interfaces = engine::di::Interfaces<IClientBundleIndividualLeaderboardService>;

  void SetMode(OfflineFacadeMode mode, double seconds = 0, int32_t rank = 1) {
    mode_ = mode;
    seconds_ = seconds;
    rank_ = rank;
  }
  /// Calls of each kind so far.
  int32_t ScoreCalls() const { return scoreCalls_; }
  int32_t RankCalls() const { return rankCalls_; }
  double LastScore() const { return lastScore_; }

  engine::tasks::Task<BundleResult<AddScoreResponse, GenericError>> SafeIncreaseScoreAsync(
      double score, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<GetUserStatusResponse, GenericError>> SafeGetUserStatusAsync(
      std::optional<int32_t> seasonId, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<GetLastPeriodResultResponse, GenericError>> SafeGetLastPeriodResultAsync(
      int32_t seasonId, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleVoidResult<SetResultDisplayedError>> SafeSetResultDisplayedAsync(
      int32_t seasonId, engine::tasks::CancellationToken token) override;
  engine::tasks::Task<BundleResult<CurrentGroupUserInfo, GetCurrentGroupUserInfoError>>
  SafeGetCurrentGroupUserInfoAsync(engine::tasks::CancellationToken token) override;

 private:
  OfflineFacadeMode mode_ = OfflineFacadeMode::Offline;
  double seconds_ = 0;
  int32_t rank_ = 1;
  int32_t scoreCalls_ = 0;
  int32_t rankCalls_ = 0;
  double lastScore_ = 0;
};

}  // namespace ClientBundle
