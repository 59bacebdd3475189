#pragma once
/// A finished period's result for the player: the reward text of its row
/// ({"r1a": prestige points, "r2a": coins}), the pending rewards read from the
/// season's last period result, the mark that consumes a result on the server,
/// and the last season seen per game language ("LastSeenSeasonId_<lang>").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "foundations/result/result.h"
#include "platform/localisation/localization_manager.h"
#include "services/leaderboards/leaderboard_menu_server.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

struct LeaderboardPeriodReward {
  int32_t Reward1Amount = 0;  ///< prestige points
  int32_t Reward2Amount = 0;  ///< coins
  bool operator==(const LeaderboardPeriodReward&) const = default;
};

/// The row's reward text; nothing when it is not a JSON object with two whole amounts of 0 or more.
std::optional<LeaderboardPeriodReward> ReadPeriodReward(std::string_view text);

struct PendingPeriodRewards {
  int32_t SeasonId = 0;
  int64_t PeriodId = 0;
  std::string SeasonLocalizationInfo;
  engine::core::DateTime SeasonStartDate;
  int32_t UserRank = 0;
  int32_t PrestigePoints = 0;
  int32_t Coins = 0;
  bool operator==(const PendingPeriodRewards&) const = default;
};

enum class GetLeaderboardPendingPeriodResultError : int32_t {
  NoPendingResult = 1,
  NoResultToDisplayOnSeason = 2,
  ErrorNoResultForUserId = 3,
  ErrorWithSafeGetLastPeriodResult = 5,
  ErrorWhenParsingRewards = 6,
  ErrorWithSafeGetSeasonInfo = 7,
  ErrorResultWithEmptyPeriodReward = 8,
  ErrorResultWithNotManagedRewardType = 9,
  ErrorNoRewardOnResult = 10,
  Cancelled = 998,
  Error = 999
};
enum class ConsumeAvailableRewardError : int32_t { ConsumeFailed = 1, ErrorWithUserId = 2, Error = 999 };

using PendingPeriodResult = Brovik::Common::Result<PendingPeriodRewards, GetLeaderboardPendingPeriodResultError>;
using ConsumeResult = Brovik::Common::VoidResult<ConsumeAvailableRewardError>;

class LeaderboardPeriodService {
 public:
  using Inject = engine::di::Deps<ILeaderboardMenuServer>;
  explicit LeaderboardPeriodService(std::shared_ptr<ILeaderboardMenuServer> server) : server(std::move(server)) {}
  /// The player's row of the season's last period result, with its rewards read.
  engine::tasks::Task<PendingPeriodResult> GetLeaderboardPendingPeriodResult(std::string userId,
                                                                            LeaderboardSeasonDates season,
                                                                            engine::tasks::CancellationToken token);

 private:
  std::shared_ptr<ILeaderboardMenuServer> server;
};

class LeaderboardSeasonService {
 public:
  using Inject = engine::di::Deps<ILeaderboardMenuServer>;
  explicit LeaderboardSeasonService(std::shared_ptr<ILeaderboardMenuServer> server) : server(std::move(server)) {}
  /// Marks the season's last period result as displayed; a second mark fails.
  engine::tasks::Task<ConsumeResult> ConsumePeriodReward(int32_t seasonId, engine::tasks::CancellationToken token);

 private:
  std::shared_ptr<ILeaderboardMenuServer> server;
};

class LeaderboardLastSeenSeasonService {
 public:
  static constexpr std::string_view kKeyPrefix = "LastSeenSeasonId_";
  using Inject = engine::di::Deps<engine::io::IPreferences, ::Localization::ILocalizationManager>;
  LeaderboardLastSeenSeasonService(std::shared_ptr<engine::io::IPreferences> preferences,
                                   std::shared_ptr<::Localization::ILocalizationManager> localization)
      : preferences(std::move(preferences)), localization(std::move(localization)) {}
  /// -1 when the language has none.
  int32_t LastSeenPeriodId() const;
  void LastSeenPeriodId(int32_t seasonId);

 private:
  std::string Key() const { return std::string(kKeyPrefix) + localization->GetLanguage(); }
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
