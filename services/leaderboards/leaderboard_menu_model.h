#pragma once
/// The leaderboard menu's logic, free of the scene: one opening settles the
/// newest pending period result (granted once, the older ones only marked),
/// then chooses the state and what it shows; the re-opening timers race while
/// the menu waits.
///
/// | first answer that applies                      | state                      | shows                              |
/// |------------------------------------------------|----------------------------|------------------------------------|
/// | a season with a pending result                 | ScreenShotEndPeriod        | its last period's ranks, end text  |
/// | no active season                               | NoActiveSeason             | countdown to the next season       |
/// | current group, the player in it                | RunningPeriod              | the group, countdown to period end |
/// | current group: the player has not played       | UserHasNotPlayedThisPeriod | Play, countdown to period end      |
/// | current group: no running period               | NoActivePeriod             | countdown to the next period       |
/// | anything else (offline, refusal, no next season)| an error outcome           | the unavailable notice             |
///
/// | timer               | runs when                                   | ends (the menu re-opens) |
/// |---------------------|---------------------------------------------|--------------------------|
/// | period end          | a period runs                               | its end + 2 s            |
/// | period start        | a season without a current period, a next one | its start + 1 s        |
/// | season start        | no active season, a next one not started yet | its start + 1 s         |
///
/// A timer whose condition does not hold never ends; the delays count scaled game time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "services/leaderboards/leaderboard_period_services.h"
#include "services/leaderboards/prestige_points.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

enum class LeaderboardMenuState : int32_t {
  ScreenShotEndPeriod = 0,
  UserHasNotPlayedThisPeriod = 1,
  NoActivePeriod = 2,
  RunningPeriod = 3,
  NoActiveSeason = 4
};
const char* StateName(LeaderboardMenuState state);

enum class LeaderboardInitError : int32_t { NoNextSeason = 0, UnexpectedError = 1 };

/// One row of a ranked list.
struct RankedItemModel {
  int32_t Rank = 0;
  double Score = 0;
  int32_t RewardsType1Count = 0;  ///< prestige points of the rank, when known
  int32_t RewardsType2Count = 0;  ///< coins of the rank, when known
  std::string DisplayName;
  std::string UserId;
  bool IsLocalUser = false;
  bool operator==(const RankedItemModel&) const = default;
};

enum class LeaderboardCountdownField { PeriodEnd, NextPeriod };

/// A countdown to show: its field, its end in local time and its text key ("" for the time alone).
struct LeaderboardCountdown {
  LeaderboardCountdownField Field = LeaderboardCountdownField::PeriodEnd;
  engine::core::DateTime EndDate;
  std::string LocalizationKey;
};

/// The season's prestige as the opening left it: the bar starts from Before;
/// a granted result raised the balance to After and won the Won steps.
struct LeaderboardPrestigeOpening {
  LeaderboardPreparedSeason Season;
  int32_t Before = 0;
  int32_t After = 0;
  std::vector<LeaderboardWonStep> Won;
};

struct LeaderboardMenuOpening {
  enum class Outcome { Shown, Unavailable, NoNextSeason };
  Outcome outcome = Outcome::Unavailable;
  LeaderboardMenuState State = LeaderboardMenuState::NoActiveSeason;
  int32_t SeasonId = 0;
  std::vector<RankedItemModel> Rows;
  std::optional<int> LocalRow;  ///< index of the player's row in Rows
  std::optional<LeaderboardCountdown> Countdown;
  /// The result granted at this opening, for the result popup.
  std::optional<PendingPeriodRewards> Granted;
  /// The season the bar shows, when its prestige could be prepared.
  std::optional<LeaderboardPrestigeOpening> Prestige;
  std::string Error;  ///< why, for the log, when not Shown
};

/// Credits a granted period result (its coins and prestige points).
class ILeaderboardPeriodRewardGrant {
 public:
  virtual ~ILeaderboardPeriodRewardGrant() = default;
  virtual void Grant(const PendingPeriodRewards& reward) = 0;
};

/// The name shown for a ranked player.
using LeaderboardDisplayNameFunc = std::function<std::string(const std::string& userId)>;

class LeaderboardMenuModel {
 public:
  static constexpr double kPeriodEndMarginSeconds = 2;
  static constexpr double kStartMarginSeconds = 1;
  static constexpr const char* kActivePeriodEndKey = "Leaderboard_Menu_Active_Period_End";
  static constexpr const char* kEndPeriodTextKey = "Leaderboard_Menu_Screen_Shot_End_Period";

  struct Parts {
    std::shared_ptr<ILeaderboardMenuServer> server;
    std::shared_ptr<LeaderboardPeriodService> periods;
    std::shared_ptr<LeaderboardSeasonService> seasons;
    std::shared_ptr<LeaderboardLastSeenSeasonService> lastSeen;
    std::shared_ptr<ILeaderboardPeriodRewardGrant> grant;
    std::shared_ptr<engine::core::Clocks> clocks;
    LeaderboardDisplayNameFunc displayName;
    /// Null: no prestige is kept (the last season seen is then set by the result alone).
    std::shared_ptr<LeaderboardPrestigePoints> prestige;
  };
  explicit LeaderboardMenuModel(Parts deps) : d(std::move(deps)) {}

  engine::tasks::Task<LeaderboardMenuOpening> Open(engine::tasks::CancellationToken token);
  /// The three timers raced; each countdown a timer registers goes to `countdown`.
  engine::tasks::Task<> WaitForReopen(std::function<void(const LeaderboardCountdown&)> countdown,
                                      engine::tasks::CancellationToken token);

  engine::tasks::Task<> WaitForPeriodToEnd(std::function<void(const LeaderboardCountdown&)> countdown,
                                           engine::tasks::CancellationToken token);
  engine::tasks::Task<> WaitForPeriodToStart(std::function<void(const LeaderboardCountdown&)> countdown,
                                             engine::tasks::CancellationToken token);
  engine::tasks::Task<> WaitForSeasonToStart(std::function<void(const LeaderboardCountdown&)> countdown,
                                             engine::tasks::CancellationToken token);

 private:
  using Failure = std::optional<std::string>;
  engine::tasks::Task<Failure> HandleResult(const std::string& userId, LeaderboardMenuOpening& opening,
                                            engine::tasks::CancellationToken token);
  engine::tasks::Task<Failure> HandlePendingPeriodResult(const std::string& userId, const LeaderboardSeasonDates& season,
                                                         LeaderboardMenuOpening& opening,
                                                         engine::tasks::CancellationToken token);
  engine::tasks::Task<Failure> FillLastPeriodResult(int32_t seasonId, const std::string& userId,
                                                    LeaderboardMenuOpening& opening, engine::tasks::CancellationToken token);
  engine::tasks::Task<Failure> SetActiveSeasonState(const std::string& userId, LeaderboardMenuOpening& opening,
                                                    engine::tasks::CancellationToken token);
  engine::tasks::Task<Failure> SetNoActiveSeasonState(LeaderboardMenuOpening& opening,
                                                      engine::tasks::CancellationToken token);
  /// Prepares the season's prestige for the bar; nothing without prestige.
  engine::tasks::Task<Failure> PreparePrestige(int32_t seasonId, engine::core::DateTime startUtc,
                                               engine::core::DateTime endUtc, LeaderboardMenuOpening& opening,
                                               engine::tasks::CancellationToken token);
  LeaderboardCountdown CountdownIn(LeaderboardCountdownField field, engine::core::TimeSpan in, std::string key) const;

  Parts d;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
