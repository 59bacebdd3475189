/*
 * Builds what one opening of the menu shows and then waits for the moment to open it again. Open
 * settles a pending result first and reads the season when there was none to show. Its helpers
 * write into one LeaderboardMenuOpening passed by reference and return an error text, or nullopt
 * on success; Open turns such a text into an error outcome and clears what was half filled. State,
 * SeasonId and the Shown outcome are therefore written last, after the steps that can fail. The
 * waits share nothing with an opening: each asks the server itself, and WaitForReopen races them.
 */
#include "services/leaderboards/leaderboard_menu_model.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::core::DateTime;
using engine::core::TimeSpan;
using engine::tasks::CancellationToken;
using engine::tasks::Task;
using OpeningOutcome = LeaderboardMenuOpening::Outcome;
using GroupError = ClientBundle::GetCurrentGroupUserInfoError;
using SeasonError = ClientBundle::GetCurrentSeasonInfoError;
using Countdowns = std::function<void(const LeaderboardCountdown&)>;

namespace {

/// A wait that ends only by its token: a timer whose condition does not hold.
Task<> NeverEnds(CancellationToken token) {
  // The loop has no exit of its own, so a cancelled token has to leave it through the awaited
  // Delay; one hour is just the length of a lap.
  for (;;) co_await engine::tasks::Delay(3600.0, token);
}

// A negative span counts as zero but the margin is still waited: -5 s with a margin of 2 waits 2
// s, and 30 s waits 32 s.
Task<> DelayScaled(TimeSpan span, double margin, CancellationToken token) {
  co_await engine::tasks::Delay(std::max(0.0, span.TotalSeconds()) + margin, token);
}

template <class E>
std::string ErrorText(const ClientBundle::ClientBundleError<E>& error) {
  return error.ToString();
}
// A plain function wins over the template in overload resolution, so errors of NextSeason get this
// text with the code's number and the inner exception, while the other error types use ToString.
std::string ErrorText(const ClientBundle::ClientBundleError<ClientBundle::GetNextSeasonInfoError>& error) {
  return "Error: " + std::to_string(static_cast<int>(error.Error)) +
         ", InnerException: " + ClientBundle::ExceptionText(error.InnerException);
}
std::string Code(const ConsumeResult& result) {
  // Starts from the zero value, which is what gets printed if TryGetErr leaves it alone; the
  // callers here ask after IsErr has answered true.
  ConsumeAvailableRewardError error{};
  result.TryGetErr(error);
  return std::to_string(static_cast<int>(error));
}

}  // namespace

const char* StateName(LeaderboardMenuState state) {
  switch (state) {
    case LeaderboardMenuState::ScreenShotEndPeriod: return "ScreenShotEndPeriod";
    case LeaderboardMenuState::UserHasNotPlayedThisPeriod: return "UserHasNotPlayedThisPeriod";
    case LeaderboardMenuState::NoActivePeriod: return "NoActivePeriod";
    case LeaderboardMenuState::RunningPeriod: return "RunningPeriod";
    case LeaderboardMenuState::NoActiveSeason: return "NoActiveSeason";
  }
  // Reached by a number outside the enumerators. The switch has no default, so a compiler can
  // still warn when a new state is left out.
  return "?";
}

LeaderboardCountdown LeaderboardMenuModel::CountdownIn(LeaderboardCountdownField field, TimeSpan in,
                                                       std::string key) const {
  // Takes a remaining span and not a date, so the end is counted from this device's local clock:
  // 30 s left at 12:00:00 gives 12:00:30.
  return {field, DateTime::Now(*d.clocks) + in, std::move(key)};
}

Task<LeaderboardMenuOpening> LeaderboardMenuModel::Open(CancellationToken token) {
  LeaderboardMenuOpening opening;
  const auto user = co_await d.server->UserId(token);
  if (user.IsErr()) {
    // The outcome still has its default, Unavailable, so the text is enough here.
    opening.Error = ErrorText(user.UnsafeGetErr());
    co_return opening;
  }
  const std::string userId = user.UnsafeUnwrap();
  Failure failure = co_await HandleResult(userId, opening, token);
  // No failure has two meanings after HandleResult: a result was put on show, or none was pending.
  // The outcome tells them apart, and only the second goes on to the season.
  if (!failure && opening.outcome != OpeningOutcome::Shown) {
    const auto season = co_await d.server->CurrentSeason(token);
    if (season.IsOk()) {
      failure = co_await SetActiveSeasonState(userId, opening, token);
    } else if (season.UnsafeGetErr().Error == SeasonError::NoActiveSeason) {
      // Having no active season is an ordinary state with its own countdown; the other errors of
      // this call are failures.
      failure = co_await SetNoActiveSeasonState(opening, token);
    } else {
      failure = ErrorText(season.UnsafeGetErr());
    }
  }
  if (failure) {
    // SetNoActiveSeasonState sets NoNextSeason and also returns a failure; without this test the
    // outcome would be flattened to Unavailable.
    if (opening.outcome != OpeningOutcome::NoNextSeason) opening.outcome = OpeningOutcome::Unavailable;
    opening.Error = *failure;
    // The rows and the prestige can be filled before a later step fails, for instance when the
    // server refuses the mark, and must not appear under an error outcome. Granted is left as it
    // is, since a failure after the credit does not undo it.
    opening.Rows.clear();
    opening.LocalRow.reset();
    opening.Countdown.reset();
    opening.Prestige.reset();
    co_return opening;
  }
  engine::core::Log::Info(std::string("[Leaderboard Menu State] ") + StateName(opening.State));
  co_return opening;
}

Task<LeaderboardMenuModel::Failure> LeaderboardMenuModel::HandleResult(const std::string& userId,
                                                                      LeaderboardMenuOpening& opening,
                                                                      CancellationToken token) {
  const auto status = co_await d.server->UserStatus(token);
  if (status.IsErr()) co_return ErrorText(status.UnsafeGetErr());
  std::vector<LeaderboardSeasonDates> pending;
  for (const int32_t seasonId : status.UnsafeUnwrap().prs) {
    // The status lists ids alone, and the end dates are needed for sorting. An error here returns
    // before anything has been marked.
    const auto season = co_await d.server->Season(seasonId, token);
    if (season.IsErr()) co_return ErrorText(season.UnsafeGetErr());
    pending.push_back(season.UnsafeUnwrap());
  }
  if (pending.empty()) co_return std::nullopt;
  // Ascending by end date, so back() is the newest. Being stable, the sort leaves the later listed
  // of two equal end dates last, and that one is granted.
  std::stable_sort(pending.begin(), pending.end(),
                   [](const auto& a, const auto& b) { return a.EndDate < b.EndDate; });
  // Only the newest result is granted and shown; the older ones are marked so they never come back.
  for (size_t i = 0; i + 1 < pending.size(); ++i) {
    // A refused mark stops the opening before the newest result is touched. The seasons marked so
    // far stay marked, so a later opening has fewer to go through.
    const auto consumed = co_await d.seasons->ConsumePeriodReward(pending[i].Id, token);
    if (consumed.IsErr())
      co_return "fail to consume reward " + std::to_string(pending[i].Id) + " : " +
          Code(consumed);
  }
  const LeaderboardSeasonDates& last = pending.back();
  // The ranks are fetched before the newest result is marked: if the fetch fails, that result is
  // neither marked nor credited and can be tried again.
  const Failure shown = co_await FillLastPeriodResult(last.Id, userId, opening, token);
  if (shown) co_return "fail to consume show RankedList : " + *shown;
  const Failure granted = co_await HandlePendingPeriodResult(userId, last, opening, token);
  if (granted) co_return granted;
  opening.outcome = OpeningOutcome::Shown;
  opening.State = LeaderboardMenuState::ScreenShotEndPeriod;
  opening.SeasonId = last.Id;
  co_return std::nullopt;
}

Task<LeaderboardMenuModel::Failure> LeaderboardMenuModel::HandlePendingPeriodResult(
    const std::string& userId, const LeaderboardSeasonDates& season, LeaderboardMenuOpening& opening,
    CancellationToken token) {
  if (d.prestige) {
    // Has to come before the grant. Preparing can reset the balance for a new season, and points
    // credited earlier would be reset with it.
    const Failure prepared = co_await PreparePrestige(season.Id, season.StartDate, season.EndDate, opening, token);
    if (prepared) co_return prepared;
  } else {
    d.lastSeen->LastSeenPeriodId(season.Id);
  }
  const auto reward = co_await d.periods->GetLeaderboardPendingPeriodResult(userId, season, token);
  if (reward.IsErr()) {
    const auto error = reward.UnsafeGetErr();
    // These two errors say that the result carries no usable reward. It is marked all the same and
    // the ranks are shown; returning a failure would make the same result block each later
    // opening. Other errors leave it unmarked.
    if (error != GetLeaderboardPendingPeriodResultError::ErrorNoRewardOnResult &&
        error != GetLeaderboardPendingPeriodResultError::ErrorWhenParsingRewards)
      co_return "Fait to get period result: " + std::to_string(static_cast<int>(error));
    engine::core::Log::Warning("User Result Error : " + std::to_string(static_cast<int>(error)) + ", Check the config ");
    const auto consumed = co_await d.seasons->ConsumePeriodReward(season.Id, token);
    if (consumed.IsErr())
      co_return "Error when consuming faulty reward: " + Code(consumed);
    co_return std::nullopt;
  }
  // The mark comes before the credit: a result the server would not mark is never credited.
  const auto consumed = co_await d.seasons->ConsumePeriodReward(season.Id, token);
  if (consumed.IsErr())
    co_return "fail to consume reward " + std::to_string(season.Id) + " : " +
        Code(consumed);
  // Read after PreparePrestige, so a reset is already in it, and before Grant, so it is where the
  // bar starts.
  const int32_t before = d.prestige ? d.prestige->Balance() : 0;
  d.grant->Grant(reward.UnsafeUnwrap());
  opening.Granted = reward.UnsafeUnwrap();
  if (d.prestige && opening.Prestige) {
    opening.Prestige->Before = before;
    // Read back instead of computed from the reward, so Grant must have changed the balance by the
    // time it returns.
    opening.Prestige->After = d.prestige->Balance();
    // Only the steps between the two balances are won: going from 0 to 20 with goals 10, 30 and 40
    // wins the step at 10.
    const WonStepsResult won = d.prestige->GainCrossedSteps(before, opening.Prestige->After);
    if (won.IsErr()) co_return "Fail to give season rewards: " + won.UnsafeGetErr();
    opening.Prestige->Won = won.UnsafeUnwrap();
  }
  co_return std::nullopt;
}

Task<LeaderboardMenuModel::Failure> LeaderboardMenuModel::FillLastPeriodResult(int32_t seasonId,
                                                                              const std::string& userId,
                                                                              LeaderboardMenuOpening& opening,
                                                                              CancellationToken token) {
  const auto result = co_await d.server->LastPeriodResult(seasonId, token);
  if (result.IsErr()) co_return ErrorText(result.UnsafeGetErr());
  opening.Rows.clear();
  opening.LocalRow.reset();
  for (const ClientBundle::RankedScore& score : result.UnsafeUnwrap().sc) {
    // A row with an unreadable reward text shows zero amounts, so one bad text does not cost the
    // player the whole list.
    const auto reward = ReadPeriodReward(score.rw).value_or(LeaderboardPeriodReward{});
    const bool local = score.uid == userId;
    // The size before the push is the index of the row about to be added, and the first match is
    // kept. The rank below is that index plus one, so it follows the server's order.
    if (local && !opening.LocalRow) opening.LocalRow = static_cast<int>(opening.Rows.size());
    opening.Rows.push_back({static_cast<int32_t>(opening.Rows.size() + 1), score.s, reward.Reward1Amount,
                            reward.Reward2Amount, d.displayName(score.uid), score.uid, local});
  }
  co_return std::nullopt;
}

Task<LeaderboardMenuModel::Failure> LeaderboardMenuModel::SetActiveSeasonState(const std::string& userId,
                                                                              LeaderboardMenuOpening& opening,
                                                                              CancellationToken token) {
  // Two errors of this call are states of the menu and are kept in `state`; `group` may be
  // unwrapped later only while `state` is still RunningPeriod.
  const auto group = co_await d.server->CurrentGroup(token);
  LeaderboardMenuState state = LeaderboardMenuState::RunningPeriod;
  if (group.IsErr()) {
    const auto error = group.UnsafeGetErr();
    if (error.Error == GroupError::UserHasNotPlayedThisPeriod) {
      state = LeaderboardMenuState::UserHasNotPlayedThisPeriod;
    } else if (error.Error == GroupError::NoActivePeriod) {
      state = LeaderboardMenuState::NoActivePeriod;
    } else {
      co_return ErrorText(error);
    }
  }
  // This answer, not the one Open tested, supplies the season and the remaining times. It is taken
  // later than the group's, so a period may have ended between the two; the checks below turn such
  // a mismatch into a failure.
  const auto season = co_await d.server->CurrentSeason(token);
  if (season.IsErr()) co_return ErrorText(season.UnsafeGetErr());
  const ClientBundle::GetCurrentSeasonInfoResult info = season.UnsafeUnwrap();
  const Failure prepared = co_await PreparePrestige(info.Season.Id, info.Season.StartDate, info.Season.EndDate, opening, token);
  if (prepared) co_return prepared;
  if (state == LeaderboardMenuState::NoActivePeriod) {
    if (!info.NextPeriod) co_return std::string("no next period");
    opening.Countdown = CountdownIn(LeaderboardCountdownField::NextPeriod, info.NextPeriod->TimeToStart, "");
  } else {
    if (!info.CurrentPeriod) co_return std::string("no current period");
    opening.Countdown =
        CountdownIn(LeaderboardCountdownField::PeriodEnd, info.CurrentPeriod->RemainingTime, kActivePeriodEndKey);
  }
  if (state == LeaderboardMenuState::RunningPeriod) {
    opening.Rows.clear();
    opening.LocalRow.reset();
    for (const LeaderboardGroupScore& score : group.UnsafeUnwrap()) {
      const bool local = score.UserId == userId;
      if (local && !opening.LocalRow) opening.LocalRow = static_cast<int>(opening.Rows.size());
      // The group's scores carry no rewards, so both counts stay 0.
      opening.Rows.push_back({static_cast<int32_t>(opening.Rows.size() + 1), score.Score, 0, 0,
                              d.displayName(score.UserId), score.UserId, local});
    }
  }
  opening.outcome = OpeningOutcome::Shown;
  opening.State = state;
  opening.SeasonId = info.Season.Id;
  co_return std::nullopt;
}

Task<LeaderboardMenuModel::Failure> LeaderboardMenuModel::SetNoActiveSeasonState(LeaderboardMenuOpening& opening,
                                                                                CancellationToken token) {
  const auto next = co_await d.server->NextSeason(token);
  if (next.IsErr()) {
    // Set before returning, because the returned text alone would not let Open tell this case from
    // a failed call.
    if (next.UnsafeGetErr().Error == ClientBundle::GetNextSeasonInfoError::NoNextSeason)
      opening.outcome = OpeningOutcome::NoNextSeason;
    co_return ErrorText(next.UnsafeGetErr());
  }
  const LeaderboardSeasonDates season = next.UnsafeUnwrap();
  const Failure prepared = co_await PreparePrestige(season.Id, season.StartDate, season.EndDate, opening, token);
  if (prepared) co_return prepared;
  // The season may start between the server's answer and this line; the countdown then ends now
  // and not in the past.
  const TimeSpan in = std::max(TimeSpan::Zero(), season.StartDate - DateTime::UtcNow(*d.clocks));
  opening.Countdown = CountdownIn(LeaderboardCountdownField::NextPeriod, in, "");
  opening.outcome = OpeningOutcome::Shown;
  opening.State = LeaderboardMenuState::NoActiveSeason;
  opening.SeasonId = season.Id;
  co_return std::nullopt;
}

Task<LeaderboardMenuModel::Failure> LeaderboardMenuModel::PreparePrestige(int32_t seasonId, DateTime startUtc,
                                                                         DateTime endUtc, LeaderboardMenuOpening& opening,
                                                                         CancellationToken token) {
  if (!d.prestige) co_return std::nullopt;
  const auto& zone = d.clocks->TimeZone();
  PreparedSeasonResult prepared;
  try {
    prepared = co_await d.prestige->InitLeaderboardPrestigePointResult(
        seasonId, engine::core::ToLocalTime(startUtc, zone), engine::core::ToLocalTime(endUtc, zone), token);
  } catch (const SeasonRewardsConfigurationNotFound& error) {
    // A season whose month has no step list is a configuration fault: the menu says it is unavailable.
    co_return std::string(error.what());
  }
  if (prepared.IsErr()) co_return "Fail to prepare the season's prestige: " + prepared.UnsafeGetErr();
  // Read after the season was prepared. Before and After start out equal with nothing won, which
  // is final unless HandlePendingPeriodResult credits a result and overwrites them.
  const int32_t balance = d.prestige->Balance();
  opening.Prestige = LeaderboardPrestigeOpening{prepared.UnsafeUnwrap(), balance, balance, {}};
  co_return std::nullopt;
}

Task<> LeaderboardMenuModel::WaitForPeriodToEnd(Countdowns countdown, CancellationToken token) {
  const auto remaining = co_await d.server->PeriodRemainingTime(token);
  // Returning at once would win the race in WaitForReopen and re-open the menu immediately, so a
  // timer with nothing to wait for has to stay pending. Being offline counts as nothing to wait
  // for.
  if (remaining.IsErr()) co_return co_await NeverEnds(token);
  const TimeSpan in = remaining.UnsafeUnwrap();
  countdown(CountdownIn(LeaderboardCountdownField::PeriodEnd, in, kActivePeriodEndKey));
  co_await DelayScaled(in, kPeriodEndMarginSeconds, token);
}

Task<> LeaderboardMenuModel::WaitForPeriodToStart(Countdowns countdown, CancellationToken token) {
  const auto season = co_await d.server->CurrentSeason(token);
  // The order matters: the error test guards both unwraps. A running period belongs to
  // WaitForPeriodToEnd.
  if (season.IsErr() || season.UnsafeUnwrap().CurrentPeriod || !season.UnsafeUnwrap().NextPeriod)
    co_return co_await NeverEnds(token);
  const TimeSpan in = season.UnsafeUnwrap().NextPeriod->TimeToStart;
  countdown(CountdownIn(LeaderboardCountdownField::NextPeriod, in, ""));
  co_await DelayScaled(in, kStartMarginSeconds, token);
}

Task<> LeaderboardMenuModel::WaitForSeasonToStart(Countdowns countdown, CancellationToken token) {
  const auto season = co_await d.server->CurrentSeason(token);
  // Success means that a season is running, which the two other timers cover; an error other than
  // NoActiveSeason says nothing about a start.
  if (season.IsOk() || season.UnsafeGetErr().Error != SeasonError::NoActiveSeason) co_return co_await NeverEnds(token);
  const auto next = co_await d.server->NextSeason(token);
  if (next.IsErr()) co_return co_await NeverEnds(token);
  const TimeSpan in = next.UnsafeUnwrap().StartDate - DateTime::UtcNow(*d.clocks);
  // A start already reached would leave just the margin to wait, so it is treated as nothing to
  // wait for.
  if (in <= TimeSpan::Zero()) co_return co_await NeverEnds(token);
  countdown(CountdownIn(LeaderboardCountdownField::NextPeriod, in, ""));
  co_await DelayScaled(in, kStartMarginSeconds, token);
}

Task<> LeaderboardMenuModel::WaitForReopen(Countdowns countdown, CancellationToken token) {
  // The linked source passes the caller's cancellation on to the three timers and can also be
  // cancelled here without touching the caller's token.
  auto linked = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(token);
  co_await engine::tasks::WhenAny(WaitForPeriodToEnd(countdown, linked.Token()),
                                  WaitForPeriodToStart(countdown, linked.Token()),
                                  WaitForSeasonToStart(countdown, linked.Token()));
  // The losers would otherwise stay suspended, those in NeverEnds for as long as the caller's
  // token lives.
  linked.Cancel();
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
