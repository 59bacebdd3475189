/*
 * Runs the menu model against a scripted server in virtual time, so that states, timers and
 * rewards can be checked to fractions of a second without real waiting. A test writes seasons,
 * periods and scores into ScriptedServer, which works out each answer from the bed's clock at the
 * moment of the call. The fixture wires that server to the real period and season services and to
 * a grant that records what it is given. Two tables cover the state of an opening and the moment
 * of re-opening, and single tests cover the granting of results. The prestige fixture replaces the
 * model with one that credits real balances.
 */
#include "services/leaderboards/leaderboard_menu_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/testing/platform_test_kit.h"
#include "services/leaderboards/leaderboard_menu_installer.h"
#include "services/leaderboards/leaderboards_test_kit.h"

namespace leaderboard_menu_model_test {
namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard;
using engine::core::DateTime;
using engine::core::TimeSpan;
using engine::tasks::CancellationToken;
using engine::tasks::Task;
using ClientBundle::ClientBundleError;
using Outcome = LeaderboardMenuOpening::Outcome;
using State = LeaderboardMenuState;
using Field = LeaderboardCountdownField;

// UserId returns this id, and Played looks for it in the scores to decide whether the player took
// part.
constexpr const char* kMe = "me";

/// A game-service server in the bed's virtual time: seasons of periods (times in seconds from the bed's start),
/// scores per period, the marks of displayed results. Offline, every call fails as the facade does.
class ScriptedServer final : public ILeaderboardMenuServer {
 public:
  // Negative times lie in the past when a test begins. The start belongs to the period and the end
  // does not, so {11, -100, 30} runs at 29.9 s and has ended at 30 s.
  struct Period {
    int64_t id;
    double start, end;
  };
  struct ScriptedSeason {
    int32_t id;
    double start, end;
    std::vector<Period> periods;
  };

  // The origin is taken once, at construction; all scripted seconds count from it, even after a
  // test has advanced the clock.
  explicit ScriptedServer(engine::testing::TestBed& bed) : bed(bed), origin(DateTime::UtcNow(bed.Clocks())) {}

  bool online = true;
  std::vector<ScriptedSeason> seasons;
  // Keyed by season id and period id. The order is handed out as it stands and decides the ranks,
  // since nothing here sorts by score.
  std::map<std::pair<int32_t, int64_t>, std::vector<LeaderboardGroupScore>> scores;  ///< best first
  // Keyed by user id alone, so an entry applies to that user in whichever season is asked for.
  std::map<std::string, std::string> rewardTextOf;  ///< a row's reward text instead of the rank's
  std::set<std::pair<int32_t, int64_t>> displayed;
  // Makes SetResultDisplayed fail while the other calls go on answering, which separates a refused
  // mark from being offline.
  bool refuseMarks = false;
  // Counts the marks that were accepted; a refused or repeated one does not raise it.
  int marks = 0;

  Task<BundleResult<std::string, GenericError>> UserId(Token) override {
    if (!online) co_return BundleResult<std::string, GenericError>::Err(Down<GenericError>());
    co_return BundleResult<std::string, GenericError>::Ok(kMe);
  }
  Task<BundleResult<ClientBundle::GetUserStatusResponse, GenericError>> UserStatus(Token) override {
    using R = BundleResult<ClientBundle::GetUserStatusResponse, GenericError>;
    if (!online) co_return R::Err(Down<GenericError>());
    ClientBundle::GetUserStatusResponse status;
    for (const ScriptedSeason& season : seasons) {
      const Period* ended = LastEnded(season);
      // A season is pending when the player has a score in its last ended period and that period
      // is not yet marked. Earlier periods of the same season are not looked at.
      if (ended && Played(season.id, ended->id) && !displayed.count({season.id, ended->id})) status.prs.push_back(season.id);
    }
    co_return R::Ok(status);
  }
  Task<BundleResult<LeaderboardSeasonDates, GenericError>> Season(int32_t id, Token) override {
    using R = BundleResult<LeaderboardSeasonDates, GenericError>;
    if (!online) co_return R::Err(Down<GenericError>());
    for (const auto& season : seasons)
      if (season.id == id) co_return R::Ok(Dates(season));
    co_return R::Err(ClientBundleError<GenericError>::Create(GenericError::InnerException));
  }
  Task<BundleResult<ClientBundle::GetCurrentSeasonInfoResult, ClientBundle::GetCurrentSeasonInfoError>> CurrentSeason(
      Token) override {
    using E = ClientBundle::GetCurrentSeasonInfoError;
    using R = BundleResult<ClientBundle::GetCurrentSeasonInfoResult, E>;
    if (!online) co_return R::Err(Down<E>());
    const auto* season = Running();
    if (!season) co_return R::Err(ClientBundleError<E>::Create(E::NoActiveSeason));
    ClientBundle::GetCurrentSeasonInfoResult info;
    // Of the season only the id is filled in; its dates keep their defaults.
    info.Season.Id = season->id;
    for (const Period& period : season->periods) {
      // Half-open, so where one period ends at -1 and the next starts at -1, exactly one of them
      // is current.
      if (period.start <= Now() && Now() < period.end) {
        info.CurrentPeriod = ClientBundle::CurrentPeriodInfo{period.id, "", Span(period.end - Now()), At(period.start),
                                                             At(period.end), std::nullopt};
      } else if (period.start > Now() && !info.NextPeriod) {
        info.NextPeriod = ClientBundle::NextPeriodInfo{period.id, "", Span(period.start - Now()),
                                                       Span(period.end - period.start), std::nullopt};
      }
    }
    co_return R::Ok(info);
  }
  Task<BundleResult<TimeSpan, ClientBundle::GetCurrentSeasonInfoError>> PeriodRemainingTime(Token token) override {
    using E = ClientBundle::GetCurrentSeasonInfoError;
    // Goes through CurrentSeason, so the offline and no-season errors are passed on unchanged and
    // both calls agree on the current period.
    const auto season = co_await CurrentSeason(token);
    if (season.IsErr()) co_return BundleResult<TimeSpan, E>::Err(season.UnsafeGetErr());
    if (!season.UnsafeUnwrap().CurrentPeriod)
      co_return BundleResult<TimeSpan, E>::Err(ClientBundleError<E>::Create(E::NoActivePeriod));
    co_return BundleResult<TimeSpan, E>::Ok(season.UnsafeUnwrap().CurrentPeriod->RemainingTime);
  }
  Task<BundleResult<LeaderboardSeasonDates, ClientBundle::GetNextSeasonInfoError>> NextSeason(Token) override {
    using E = ClientBundle::GetNextSeasonInfoError;
    using R = BundleResult<LeaderboardSeasonDates, E>;
    if (!online) co_return R::Err(Down<E>());
    // The first season listed with a start still to come is returned, so scripts with several
    // future seasons must list the nearest first.
    for (const auto& season : seasons)
      if (season.start > Now()) co_return R::Ok(Dates(season));
    co_return R::Err(ClientBundleError<E>::Create(E::NoNextSeason));
  }
  Task<BundleResult<std::vector<LeaderboardGroupScore>, ClientBundle::GetCurrentGroupUserInfoError>> CurrentGroup(
      Token) override {
    using E = ClientBundle::GetCurrentGroupUserInfoError;
    using R = BundleResult<std::vector<LeaderboardGroupScore>, E>;
    if (!online) co_return R::Err(Down<E>());
    const auto* season = Running();
    if (!season) co_return R::Err(ClientBundleError<E>::Create(E::SeasonNotFound));
    for (const Period& period : season->periods) {
      // Periods that are over or still to come are skipped; reaching the end of the loop means the
      // season is between periods.
      if (period.start > Now() || Now() >= period.end) continue;
      if (!Played(season->id, period.id)) co_return R::Err(ClientBundleError<E>::Create(E::UserHasNotPlayedThisPeriod));
      co_return R::Ok(scores[{season->id, period.id}]);
    }
    co_return R::Err(ClientBundleError<E>::Create(E::NoActivePeriod));
  }
  Task<BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>> LastPeriodResult(int32_t seasonId,
                                                                                               Token) override {
    using R = BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>;
    if (!online) co_return R::Err(Down<GenericError>());
    ClientBundle::GetLastPeriodResultResponse result;
    result.st = 2;
    result.sid = seasonId;
    for (const auto& season : seasons) {
      // Other seasons give null here and are skipped, as is the requested one while none of its
      // periods has ended. The response then keeps its first `st` and has no rows.
      const Period* ended = season.id == seasonId ? LastEnded(season) : nullptr;
      if (!ended) continue;
      result.st = 1;
      result.pid = static_cast<int32_t>(ended->id);
      int rank = 0;
      for (const auto& row : scores[{season.id, ended->id}]) {
        ++rank;
        const auto text = rewardTextOf.find(row.UserId);
        // The default reward falls with the rank: 30 and 300 for the first, 20 and 200 for the
        // second, 10 and 100 for the third, 0 and 0 for the fourth. A fifth row would get negative
        // amounts, so keep the groups to four.
        result.sc.push_back({row.UserId, rank, row.Score,
                             text != rewardTextOf.end() ? text->second
                                                        : "{\"r1a\":" + std::to_string(10 * (4 - rank)) +
                                                              ",\"r2a\":" + std::to_string(100 * (4 - rank)) + "}"});
      }
    }
    co_return R::Ok(result);
  }
  Task<ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>> SetResultDisplayed(int32_t seasonId,
                                                                                                Token) override {
    using E = ClientBundle::SetResultDisplayedError;
    using R = ClientBundle::BundleVoidResult<E>;
    // A refusal gives the same error as being offline, so the model cannot tell the two apart.
    if (!online || refuseMarks) co_return R::Err(Down<E>());
    for (const auto& season : seasons) {
      const Period* ended = season.id == seasonId ? LastEnded(season) : nullptr;
      if (!ended) continue;
      // insert reports whether the pair was new, so marking twice is an error and a double mark by
      // the model would show up in a test.
      if (!displayed.insert({season.id, ended->id}).second) co_return R::Err(ClientBundleError<E>::Create(E::AlreadyMarked));
      ++marks;
      co_return R::Ok();
    }
    co_return R::Err(ClientBundleError<E>::Create(E::NoResultToMark));
  }

 private:
  // Works for each error type that has a ServiceUnavailable enumerator, which lets the offline
  // branches share one helper.
  template <class E>
  static ClientBundleError<E> Down() {
    return ClientBundleError<E>::Create(E::ServiceUnavailable);
  }
  double Now() const { return (DateTime::UtcNow(bed.Clocks()) - origin).TotalSeconds(); }
  static TimeSpan Span(double seconds) { return TimeSpan::FromSeconds(seconds); }
  DateTime At(double seconds) const { return origin + Span(seconds); }
  LeaderboardSeasonDates Dates(const ScriptedSeason& season) const { return {season.id, At(season.start), At(season.end), "season"}; }
  const ScriptedSeason* Running() const {
    for (const auto& season : seasons)
      if (season.start <= Now() && Now() < season.end) return &season;
    return nullptr;
  }
  // Picks the greatest end among the ended periods, whatever the list order. An end equal to now
  // counts as ended, which fits the half-open test for the current period.
  const Period* LastEnded(const ScriptedSeason& season) const {
    const Period* last = nullptr;
    for (const Period& period : season.periods)
      if (period.end <= Now() && (!last || period.end > last->end)) last = &period;
    return last;
  }
  // Not const because operator[] adds an empty list for a period without scores; such a period
  // counts as not played.
  bool Played(int32_t season, int64_t period) {
    for (const auto& row : scores[{season, period}])
      if (row.UserId == kMe) return true;
    return false;
  }

  engine::testing::TestBed& bed;
  DateTime origin;
};

// Keeps a copy of each reward instead of crediting it, so a test can count the grants and read
// their amounts.
class RecordingGrant final : public ILeaderboardPeriodRewardGrant {
 public:
  void Grant(const PendingPeriodRewards& reward) override { granted.push_back(reward); }
  std::vector<PendingPeriodRewards> granted;
};

// The members are initialised in the order they are declared: the bed comes first because the
// server, the localisation and the last-seen service are built from it, and the constructor body
// then assembles the model.
class MenuModelTest : public ::testing::Test {
 protected:
  MenuModelTest() {
    bed.Log();
    // Makes en_US the language in use; the last-seen service puts it into its preference key. The
    // table's contents do not matter here.
    localization->LoadFromString("en_US", "Key,en_US,fr_FR\nA,a,b\n");
    auto periods = std::make_shared<LeaderboardPeriodService>(server);
    auto seasons = std::make_shared<LeaderboardSeasonService>(server);
    // The last part, prestige, is null, so in these tests the model itself records the last season
    // seen.
    model = std::make_shared<LeaderboardMenuModel>(LeaderboardMenuModel::Parts{
        server, periods, seasons, lastSeen, grant, bed.SharedClocks(),
        [](const std::string& id) { return "Player " + id; }, nullptr});
  }

  LeaderboardMenuOpening Open() {
    auto task = model->Open(CancellationToken::None());
    // Bounded, so an opening that hangs fails this expectation instead of blocking the run.
    EXPECT_TRUE(bed.RunUntil([&] { return task.IsCompleted(); }, 50));
    return std::move(task).Result();
  }
  /// A season from -100 s to +1000 s with a running period to +30 s, then a second from +60 s.
  void RunningSeason() {
    server->seasons = {{1, -100, 1000, {{11, -100, 30}, {12, 60, 1000}}}};
  }

  engine::testing::TestBed bed;
  std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>(bed);
  std::shared_ptr<RecordingGrant> grant = std::make_shared<RecordingGrant>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<LeaderboardLastSeenSeasonService> lastSeen =
      std::make_shared<LeaderboardLastSeenSeasonService>(bed.Preferences(), localization);
  std::shared_ptr<LeaderboardMenuModel> model;
};

// ---- The state of one opening, by what the server answers ----

struct StateCase {
  const char* name;
  // Runs before the opening and writes straight into the server's public fields.
  std::function<void(ScriptedServer&)> script;
  Outcome outcome;
  State state;
  std::vector<std::string> rows;      ///< user ids, in rank order
  std::optional<int> localRow;
  std::optional<Field> countdownField;
  double countdownInSeconds;          ///< from now, when there is a countdown
};

class OpeningState : public MenuModelTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(OpeningState, FollowsTheServer) {
  const StateCase& c = GetParam();
  c.script(*server);
  // Taken before the opening, because the countdown's end is compared with it. The tolerance of
  // 0.001 s holds only while the opening uses up almost no virtual time.
  const DateTime now = DateTime::Now(bed.Clocks());
  const LeaderboardMenuOpening opening = Open();
  EXPECT_EQ(opening.outcome, c.outcome) << opening.Error;
  std::vector<std::string> ids;
  for (const auto& row : opening.Rows) ids.push_back(row.UserId);
  EXPECT_EQ(ids, c.rows);
  EXPECT_EQ(opening.LocalRow, c.localRow);
  // Rows and local row have been checked by now, so an error outcome must have left them empty.
  // State and countdown are compared for shown openings alone.
  if (c.outcome != Outcome::Shown) return;
  EXPECT_EQ(opening.State, c.state);
  ASSERT_EQ(opening.Countdown.has_value(), c.countdownField.has_value());
  if (opening.Countdown) {
    EXPECT_EQ(opening.Countdown->Field, *c.countdownField);
    EXPECT_NEAR((opening.Countdown->EndDate - now).TotalSeconds(), c.countdownInSeconds, 0.001);
  }
}

// The player stands second of three, which gives local row 1 and, by the default reward text, 20
// points and 200 coins.
const std::vector<LeaderboardGroupScore> kGroup{{"ana", 40}, {kMe, 25}, {"bo", 3}};

INSTANTIATE_TEST_SUITE_P(
    Answers, OpeningState,
    ::testing::Values(
        StateCase{"Running", [](ScriptedServer& s) {
                    s.seasons = {{1, -100, 1000, {{11, -100, 30}}}};
                    s.scores[{1, 11}] = kGroup;
                  }, Outcome::Shown, State::RunningPeriod, {"ana", kMe, "bo"}, 1, Field::PeriodEnd, 30},
        StateCase{"NotPlayed", [](ScriptedServer& s) {
                    s.seasons = {{1, -100, 1000, {{11, -100, 30}}}};
                    // The period has scores but none of the player's, which is what Played reads
                    // as not having taken part.
                    s.scores[{1, 11}] = {{"ana", 40}};
                  }, Outcome::Shown, State::UserHasNotPlayedThisPeriod, {}, std::nullopt, Field::PeriodEnd, 30},
        StateCase{"BetweenPeriods", [](ScriptedServer& s) {
                    // The test begins between the two periods. The first has ended without any
                    // scores, so it leaves no pending result to take precedence.
                    s.seasons = {{1, -100, 1000, {{11, -100, -50}, {12, 20, 900}}}};
                  }, Outcome::Shown, State::NoActivePeriod, {}, std::nullopt, Field::NextPeriod, 20},
        StateCase{"SeasonToCome", [](ScriptedServer& s) {
                    // No season runs at 0, so the countdown goes to the season's start at +50 and
                    // not to a period of a running season.
                    s.seasons = {{2, 50, 2000, {{21, 50, 900}}}};
                  }, Outcome::Shown, State::NoActiveSeason, {}, std::nullopt, Field::NextPeriod, 50},
        StateCase{"NoSeasonAtAll", [](ScriptedServer&) {}, Outcome::NoNextSeason, State::NoActiveSeason, {},
                  std::nullopt, std::nullopt, 0},
        StateCase{"Offline", [](ScriptedServer& s) {
                    s.seasons = {{1, -100, 1000, {{11, -100, 30}}}};
                    s.scores[{1, 11}] = kGroup;
                    // The script is that of the Running case; going offline makes UserId, the
                    // first call, fail, so no rows are read.
                    s.online = false;
                  }, Outcome::Unavailable, State::NoActiveSeason, {}, std::nullopt, std::nullopt, 0},
        StateCase{"PeriodJustEnded", [](ScriptedServer& s) {
                    // Period 12 is already running, yet the unmarked result of period 11 comes
                    // first. No countdown is expected, since a shown result sets none.
                    s.seasons = {{1, -100, 1000, {{11, -100, -1}, {12, -1, 900}}}};
                    s.scores[{1, 11}] = kGroup;
                  }, Outcome::Shown, State::ScreenShotEndPeriod, {"ana", kMe, "bo"}, 1, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The timers, in virtual time ----

struct TimerCase {
  const char* name;
  std::function<void(ScriptedServer&)> script;
  // The server's time plus the model's margin: a period ending at 30 gives 32, one starting at 20
  // gives 21.
  std::optional<double> reopensAt;  ///< seconds after the wait began; never when empty
  Field countdownField;
};

class Reopening : public MenuModelTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(Reopening, ComesAtItsMoment) {
  const TimerCase& c = GetParam();
  c.script(*server);
  std::vector<LeaderboardCountdown> countdowns;
  engine::tasks::CancellationTokenSource source;
  auto wait = model->WaitForReopen([&](const LeaderboardCountdown& countdown) { countdowns.push_back(countdown); },
                                   source.Token());
  // The expected moment is bracketed from both sides: for 32 s the wait must be pending at 31.95
  // and finished at 32.05.
  const double step = 0.05;
  if (!c.reopensAt) {
    // Three hours is several laps of the 3600 s delay inside NeverEnds, so this also shows that
    // the end of one lap does not end the wait.
    bed.Advance(3 * 3600.0);
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_TRUE(countdowns.empty());
    // The callback refers to the local `countdowns`, so the wait is cancelled and given two frames
    // to finish before the locals go.
    source.Cancel();
    bed.RunFrames(2);
    return;
  }
  bed.Advance(*c.reopensAt - step);
  EXPECT_FALSE(wait.IsCompleted()) << "too early";
  bed.Advance(2 * step);
  EXPECT_TRUE(wait.IsCompleted()) << "too late";
  ASSERT_FALSE(countdowns.empty());
  // Shows which of the three timers registered last, since each knows its own field; the time
  // alone could not tell a period's start from a season's.
  EXPECT_EQ(countdowns.back().Field, c.countdownField);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Reopening,
    ::testing::Values(
        TimerCase{"PeriodEndPlusTwo", [](ScriptedServer& s) { s.seasons = {{1, -100, 1000, {{11, -100, 30}}}}; }, 32.0,
                  Field::PeriodEnd},
        TimerCase{"PeriodStartPlusOne", [](ScriptedServer& s) {
                    // The season is active but between periods, so the timers for a period's end
                    // and a season's start both find nothing to wait for.
                    s.seasons = {{1, -100, 1000, {{11, -100, -50}, {12, 20, 900}}}};
                  }, 21.0, Field::NextPeriod},
        TimerCase{"SeasonStartPlusOne", [](ScriptedServer& s) { s.seasons = {{2, 50, 2000, {{21, 50, 900}}}}; }, 51.0,
                  Field::NextPeriod},
        TimerCase{"NothingToWaitFor", [](ScriptedServer& s) { s.seasons = {{1, -100, 1000, {{11, -100, -50}}}}; },
                  std::nullopt, Field::PeriodEnd},
        TimerCase{"Offline", [](ScriptedServer& s) {
                    s.seasons = {{1, -100, 1000, {{11, -100, 30}}}};
                    // A period does run here, but the timers cannot learn of it, so the wait must
                    // neither finish nor register a countdown.
                    s.online = false;
                  }, std::nullopt, Field::PeriodEnd}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Period results: granted once ----

TEST_F(MenuModelTest, TheNewestResultIsGrantedOnceAndTheOlderOnesOnlyMarked) {
  // Season 1 ended at -5 and season 2 at -10, so season 1 is the newer although it is listed
  // first.
  server->seasons = {{1, -300, -5, {{11, -300, -5}}}, {2, -200, -10, {{21, -200, -10}}}};
  // The server lists the newest season first: the end dates, not the list's order, pick the one to grant.
  server->scores[{1, 11}] = kGroup;
  // The player is first here, so granting this season by mistake would give 30 points and 300
  // coins and fail the amounts below.
  server->scores[{2, 21}] = {{kMe, 90}};
  const LeaderboardMenuOpening first = Open();
  ASSERT_EQ(first.outcome, Outcome::Shown) << first.Error;
  EXPECT_EQ(first.State, State::ScreenShotEndPeriod);
  EXPECT_EQ(first.SeasonId, 1);
  ASSERT_EQ(grant->granted.size(), 1u);
  EXPECT_EQ(grant->granted[0].SeasonId, 1);
  EXPECT_EQ(grant->granted[0].UserRank, 2);
  // Second of the group: 10 * (4 - 2) = 20 points, and 100 * (4 - 2) = 200 coins.
  EXPECT_EQ(grant->granted[0].PrestigePoints, 20);
  EXPECT_EQ(grant->granted[0].Coins, 200);
  EXPECT_EQ(first.Granted, grant->granted[0]);
  // Both seasons are marked though one was granted, which keeps the older result from turning up
  // at the next opening.
  EXPECT_EQ(server->marks, 2);
  EXPECT_EQ(lastSeen->LastSeenPeriodId(), 1);

  const LeaderboardMenuOpening second = Open();
  // Both results are marked and no season is running or to come, so the second opening falls
  // through to the missing next season.
  EXPECT_EQ(second.outcome, Outcome::NoNextSeason);
  EXPECT_EQ(grant->granted.size(), 1u);
  EXPECT_FALSE(second.Granted);
}

TEST_F(MenuModelTest, AResultTheServerWillNotMarkIsNeverCredited) {
  RunningSeason();
  // Moves the boundary into the past: period 11 now ends at -1 and period 12 starts there, so a
  // result is pending while a period runs.
  server->seasons[0].periods[0].end = -1;
  server->seasons[0].periods[1].start = -1;
  server->scores[{1, 11}] = kGroup;
  server->refuseMarks = true;
  // The refused mark makes the whole opening unavailable, and the check below shows that the
  // credit had not been made before it.
  EXPECT_EQ(Open().outcome, Outcome::Unavailable);
  EXPECT_TRUE(grant->granted.empty());
  server->refuseMarks = false;
  // Nothing was marked, so the same result is still pending and is now credited, exactly once over
  // both openings.
  EXPECT_EQ(Open().outcome, Outcome::Shown);
  EXPECT_EQ(grant->granted.size(), 1u);
}

TEST_F(MenuModelTest, AMissingOrUnreadableRewardIsMarkedWithoutCredit) {
  for (const char* text : {"", "not json", "{\"r1a\":-3,\"r2a\":5}"}) {
    SCOPED_TRACE(text);
    // The three texts share one server; without clearing the marks, the second round would find
    // the result already displayed and show the running period.
    server->displayed.clear();
    server->seasons = {{1, -100, 1000, {{11, -100, -1}, {12, -1, 900}}}};
    server->scores[{1, 11}] = kGroup;
    // Only the player's own text is spoiled; the other rows keep their default rewards.
    server->rewardTextOf[kMe] = text;
    const LeaderboardMenuOpening opening = Open();
    EXPECT_EQ(opening.outcome, Outcome::Shown) << opening.Error;
    EXPECT_EQ(opening.State, State::ScreenShotEndPeriod);
    EXPECT_FALSE(opening.Granted);
    // The faulty result is marked as displayed, so it does not return at each opening.
    EXPECT_EQ(server->displayed.size(), 1u);
  }
  EXPECT_TRUE(grant->granted.empty());
}

// ---- The small pieces ----

TEST(PeriodRewardText, ReadsTwoWholeAmounts) {
  EXPECT_EQ(ReadPeriodReward("{\"r1a\":12,\"r2a\":50}"), (LeaderboardPeriodReward{12, 50}));
  // Zero and the largest 32-bit value are both accepted; the list below has the value one higher,
  // which is refused.
  EXPECT_EQ(ReadPeriodReward("{\"r1a\":0,\"r2a\":2147483647}"), (LeaderboardPeriodReward{0, 2147483647}));
  // Besides broken JSON, the list covers a missing second amount, a fraction, a number written as
  // text and a negative amount.
  for (const char* bad : {"", "{", "[]", "{\"r1a\":1}", "{\"r1a\":1.5,\"r2a\":2}", "{\"r1a\":\"1\",\"r2a\":2}",
                          "{\"r1a\":1,\"r2a\":2147483648}", "{\"r1a\":-1,\"r2a\":2}"})
    EXPECT_FALSE(ReadPeriodReward(bad)) << bad;
}

TEST_F(MenuModelTest, TheLastSeenSeasonIsKeptPerLanguage) {
  // -1 is the answer when nothing has been stored for the language.
  EXPECT_EQ(lastSeen->LastSeenPeriodId(), -1);
  lastSeen->LastSeenPeriodId(7);
  // Loading another language switches the key, so the 7 stored under en_US is not seen from fr_FR.
  localization->LoadFromString("fr_FR", "Key,en_US,fr_FR\nA,a,b\n");
  EXPECT_EQ(lastSeen->LastSeenPeriodId(), -1);
  lastSeen->LastSeenPeriodId(9);
  // Both values are still there under their own keys: the second write did not replace the first.
  EXPECT_EQ(bed.Preferences()->GetInt("LastSeenSeasonId_en_US"), 7);
  EXPECT_EQ(bed.Preferences()->GetInt("LastSeenSeasonId_fr_FR"), 9);
}

// ---- The season's prestige ----

/// Goals 10, 30 and 40 whatever the month's length; the grant credits real balances.
class MenuPrestigeTest : public MenuModelTest {
 protected:
  // Runs after the base constructor and replaces the model built there with one that has prestige;
  // server and last-seen service stay shared.
  MenuPrestigeTest() {
    const std::string steps = R"({"weekCount":W,"steps":[{"goal":10,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":5}},"pc":1}]},)"
                              R"({"goal":30,"rws":[]},{"goal":40,"rws":[]}]})";
    std::string four = steps, five = steps;
    // The only capital W in the text is the one after weekCount, so find hits exactly that spot.
    // The two configurations differ in the week count alone.
    four.replace(four.find('W'), 1, "4");
    five.replace(five.find('W'), 1, "5");
    // The asset is put in place before Initialize, which loads the step lists from it.
    assets->Put(LeaderboardConfigurationsController::kAssetKey, "{\"configs\":[" + four + "," + five + "]}");
    configurations->Initialize();
    // The grant credits the same balances that the prestige part reads, so the model sees After
    // rise once a result is granted.
    model = std::make_shared<LeaderboardMenuModel>(LeaderboardMenuModel::Parts{
        server, std::make_shared<LeaderboardPeriodService>(server), std::make_shared<LeaderboardSeasonService>(server), lastSeen,
        std::make_shared<CurrencyLeaderboardPeriodRewardGrant>(balances), bed.SharedClocks(),
        [](const std::string& id) { return "Player " + id; }, prestige});
  }

  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<LeaderboardConfigurationsController> configurations = std::make_shared<LeaderboardConfigurationsController>(
      assets, std::make_shared<Lettora::Scripts::Runtime::Leaderboard::test_kit::StepRewardables>());
  std::shared_ptr<Lettora::Scripts::Runtime::Leaderboard::test_kit::Balances> balances =
      std::make_shared<Lettora::Scripts::Runtime::Leaderboard::test_kit::Balances>();
  // Shares lastSeen with the model: with prestige present the model does not record the season
  // itself, so the record has to come from here.
  std::shared_ptr<LeaderboardPrestigePoints> prestige = std::make_shared<LeaderboardPrestigePoints>(LeaderboardPrestigePoints::Parts{
      configurations, balances, balances, std::make_shared<Lettora::Scripts::Runtime::Leaderboard::test_kit::FallbackValues>(),
      lastSeen, std::make_shared<Lettora::Scripts::Runtime::Leaderboard::test_kit::CurrencyRewards>(), nullptr,
      [](int32_t) { return 0; }});
};

TEST_F(MenuPrestigeTest, AResultOfANewSeasonStartsFromZeroAndWinsTheStepsItCrosses) {
  using Lettora::Scripts::Runtime::Currencies::CurrencyType;
  // Nothing has been recorded as seen yet, so season 1 counts as new and these 25 points must be
  // reset before the result is credited.
  balances->Set(CurrencyType::PrestigePoints, 25);  // left from an older season
  server->seasons = {{1, -300, -5, {{11, -300, -5}}}};
  server->scores[{1, 11}] = kGroup;  // the player second: 20 prestige points, 200 coins
  const LeaderboardMenuOpening opening = Open();
  ASSERT_EQ(opening.outcome, Outcome::Shown) << opening.Error;
  ASSERT_TRUE(opening.Prestige);
  // Keeps the balance from before the reset, so 25 was dropped to 0 and the 20 new points do not
  // make 45.
  EXPECT_EQ(opening.Prestige->Season.ResetFrom, 25);
  EXPECT_EQ(opening.Prestige->Before, 0);
  EXPECT_EQ(opening.Prestige->After, 20);
  // From 0 to 20 the goal 10 is crossed, while 30 and 40 are still ahead.
  ASSERT_EQ(opening.Prestige->Won.size(), 1u);
  EXPECT_EQ(opening.Prestige->Won[0].Goal, 10);
  EXPECT_EQ(balances->Of(CurrencyType::PrestigePoints), 20);
  // 200 for the second rank and 5 from the reward of the step at 10.
  EXPECT_EQ(balances->Of(CurrencyType::Coins), 205) << "the period's coins, then the step's";
  // The last goal of the step list.
  EXPECT_EQ(prestige->GetMaxGauge(), 40);
  EXPECT_EQ(lastSeen->LastSeenPeriodId(), 1);
}

TEST_F(MenuPrestigeTest, TheRunningSeasonShowsItsBalanceWithoutResettingItTwice) {
  using Lettora::Scripts::Runtime::Currencies::CurrencyType;
  RunningSeason();
  server->scores[{1, 11}] = kGroup;
  // Marks season 1 as already seen, which is what keeps the balance of 35 from being reset.
  lastSeen->LastSeenPeriodId(1);
  balances->Set(CurrencyType::PrestigePoints, 35);
  // Opens twice because a reset or a step reward repeated at each opening would not show in a
  // single one.
  for (int i = 0; i < 2; ++i) {
    const LeaderboardMenuOpening opening = Open();
    ASSERT_EQ(opening.State, State::RunningPeriod) << opening.Error;
    ASSERT_TRUE(opening.Prestige);
    EXPECT_FALSE(opening.Prestige->Season.ResetFrom);
    EXPECT_EQ(opening.Prestige->Before, 35);
    EXPECT_TRUE(opening.Prestige->Won.empty());
  }
  // Neither opening wrote to the balances: showing a running season only reads them.
  EXPECT_TRUE(balances->log.empty());

  // Goes offline after two good openings, to show that a failed one carries nothing over from
  // them.
  server->online = false;
  const LeaderboardMenuOpening offline = Open();
  EXPECT_EQ(offline.outcome, Outcome::Unavailable);
  EXPECT_FALSE(offline.Prestige);
}

}  // namespace
}  // namespace leaderboard_menu_model_test
