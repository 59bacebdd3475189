/*
 * Checks both machines against tables written out a second time, by trying each state with each
 * event. PathsFrom works out from a table which events lead to a state, and ExpectExactly replays
 * them on a new machine, fires the event under test and compares the state and the number of
 * notifications. A missing row, an extra row and a wrong target all show up this way. A last test
 * pins some numbers and names.
 */
#include "game/levels/end/game_completed_state_machines.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <tuple>
#include <vector>

namespace Lettora::Scripts::Runtime::EndGame {
namespace {
namespace game_completed_state_machines_test {

using S = GameCompletedMenuState;
using E = GameCompletedMenuEvent;
using PS = GameCompletedEndPopupState;
using PE = GameCompletedEndPopupEvent;
using Utils::EnumName;
using Utils::EnumValues;

// Each tuple reads from, event, to, the same order as the arguments of AddInstantTransition.
template <class St, class Ev>
using Table = std::vector<std::tuple<St, Ev, St>>;

/// The menu machine's rows as the flow needs them, written out once here.
const Table<S, E>& MenuRows() {
  // Built on the first call and then shared, so the reference returned stays valid for the whole
  // run.
  static const Table<S, E> rows = {
      {S::Closed, E::Open, S::PrepareMenu},
      {S::PrepareMenu, E::PrepareMenuComplete, S::OpeningTimelineAnimation},
      {S::OpeningTimelineAnimation, E::HandleAnimationComplete, S::WaitingForProgressBarApparition},
      {S::WaitingForProgressBarApparition, E::HandleAnimationComplete, S::InCoinAndChestAutomatizedSequence},
      {S::InCoinAndChestAutomatizedSequence, E::HandleAnimationComplete, S::WaitingForTutorials},
      {S::WaitingForTutorials, E::HandleTutorialsClosed, S::WaitingWithTimer},
      {S::WaitingForTutorials, E::HandleOpenProfilePopup, S::WaitingForProfilePopup},
      {S::WaitingForTutorials, E::HandleRewardedButtonClicked, S::WaitingForRewarded},
      {S::WaitingForTutorials, E::HandleOpenAdFreeStarMultiplierPopup, S::WaitingForAdFreeStarMultiplierPopup},
      {S::WaitingForTutorials, E::HandleStarMultiplier, S::StarMultiplierAnimation},
      {S::WaitingForTutorials, E::HandleOpenLeaderboardMenu, S::WaitingForLeaderboardMenu},
      {S::WaitingForTutorials, E::HandleOpenMissionPopup, S::WaitingForMissionPopup},
      {S::WaitingWithTimer, E::HandleRewardedButtonClicked, S::WaitingForRewarded},
      {S::WaitingWithTimer, E::HandleOpenProfilePopup, S::WaitingForProfilePopup},
      {S::WaitingWithTimer, E::HandleOpenMissionPopup, S::WaitingForMissionPopup},
      {S::WaitingWithTimer, E::HandleOpenAdFreeStarMultiplierPopup, S::WaitingForAdFreeStarMultiplierPopup},
      {S::WaitingWithTimer, E::HandleOpenLeaderboardMenu, S::WaitingForLeaderboardMenu},
      {S::WaitingWithTimer, E::HandleNextButtonClicked, S::ClosingTimelineAnimation},
      {S::WaitingWithTimer, E::HandleTimerElapsed, S::ClosingTimelineAnimation},
      {S::WaitingForRewarded, E::HandleRewardedCompleted, S::StarMultiplierAnimation},
      {S::WaitingForRewarded, E::HandleRewardedNotCompleted, S::WaitingWithTimer},
      {S::WaitingForProfilePopup, E::HandlePopupClose, S::WaitingWithTimer},
      {S::WaitingForMissionPopup, E::HandlePopupClose, S::WaitingWithTimer},
      {S::WaitingForAdFreeStarMultiplierPopup, E::HandleAdFreeStarMultiplierPopupPurchase, S::StarMultiplierActivation},
      {S::WaitingForAdFreeStarMultiplierPopup, E::HandleAdFreeStarMultiplierPopupClose, S::WaitingWithTimer},
      {S::StarMultiplierActivation, E::HandleAnimationComplete, S::StarMultiplierAnimation},
      {S::StarMultiplierAnimation, E::HandleAnimationComplete, S::WaitingWithTimer},
      {S::WaitingForLeaderboardMenu, E::Close, S::Closed},
      {S::WaitingForLeaderboardMenu, E::HandleBackFromLeaderboardMenu, S::UpdateAfterLeaderboardMenu},
      {S::UpdateAfterLeaderboardMenu, E::HandleAfterBackFromLeaderboardMenu, S::WaitingWithTimer},
      {S::ClosingTimelineAnimation, E::ClosingAnimationComplete, S::DisplayingEndGamePopups},
      {S::DisplayingEndGamePopups, E::HandlePostEndGamePopups, S::CloseEndGameMenu},
      {S::CloseEndGameMenu, E::Close, S::Closed},
  };
  return rows;
}

/// The events that lead from the initial state to each state, by the table's rows.
template <class St, class Ev>
std::map<St, std::vector<Ev>> PathsFrom(St start, const Table<St, Ev>& rows) {
  // The start state has an empty path; it counts as reached, which the size check in ExpectExactly
  // relies on.
  std::map<St, std::vector<Ev>> paths{{start, {}}};
  std::deque<St> todo{start};
  // A breadth-first walk, so each state gets a shortest path. WaitingForRewarded takes six events:
  // Open, PrepareMenuComplete, HandleAnimationComplete three times, then
  // HandleRewardedButtonClicked from WaitingForTutorials.
  while (!todo.empty()) {
    // Copied, not referenced, because pop_front destroys the element.
    const St at = todo.front();
    todo.pop_front();
    for (const auto& [from, event, to] : rows) {
      // Skipping states that already have a path keeps the shortest one and ends the walk, since
      // both tables contain cycles.
      if (from != at || paths.count(to)) continue;
      // Inserting the new key does not disturb paths[at]: references into a std::map survive
      // insertion.
      paths[to] = paths[at];
      paths[to].push_back(event);
      todo.push_back(to);
    }
  }
  return paths;
}

/// For every state and every event: the row's target, or no change (and no notification) without a row.
template <class Machine, class St, class Ev>
void ExpectExactly(const Table<St, Ev>& rows, St initial) {
  const auto paths = PathsFrom(initial, rows);
  // Compares the states reached by the rows with the states that have names. It must stop the test
  // on failure, as paths.at below throws for a state without a path.
  ASSERT_EQ(paths.size(), EnumValues<St>::entries.size()) << "every state is reachable";
  for (const auto& [state, stateName] : EnumValues<St>::entries) {
    for (const auto& [event, eventName] : EnumValues<Ev>::entries) {
      // A new machine for each pair, so one event's effect cannot leak into the next check.
      Machine machine;
      for (Ev step : paths.at(state)) machine.HandleTransitionEvent(step);
      // If the path already went wrong, the result for the event would say nothing, so this stops
      // the test.
      ASSERT_EQ(machine.CurrentState(), state);
      int notifications = 0;
      // Subscribing accounts for one notification by itself, which is why the count below starts
      // from 1.
      auto subscription = machine.Subscribe([&](St) { ++notifications; });
      St expected = state;
      for (const auto& [from, e, to] : rows) {
        if (from == state && e == event) expected = to;
      }
      machine.HandleTransitionEvent(event);
      EXPECT_EQ(machine.CurrentState(), expected) << stateName << " + " << eventName;
      // Closed with Open gives 2, one on subscribing and one for PrepareMenu; Closed with Close
      // gives 1. Equal states can stand for "no row" because neither table has a row that leads
      // back to its own state.
      EXPECT_EQ(notifications, expected == state ? 1 : 2) << stateName << " + " << eventName;
    }
  }
}

// Covers 18 states times 22 events, 396 pairs.
TEST(GameCompletedStateMachine, HasExactlyTheMenuRowsAndDropsEveryOtherEvent) {
  ExpectExactly<GameCompletedStateMachine>(MenuRows(), S::Closed);
}

// Covers 4 states times 4 events, 16 pairs.
TEST(GameCompletedEndPopupMachine, HasExactlyTheOfferRowsAndDropsEveryOtherEvent) {
  const Table<PS, PE> rows = {
      {PS::Idle, PE::HandleDeterminingWichPopupsToOpen, PS::DeterminingWichPopupsToOpen},
      {PS::DeterminingWichPopupsToOpen, PE::DeterminingWichPopupsToOpenCompleted, PS::TryingToOpenPopup},
      {PS::TryingToOpenPopup, PE::HandleNoMorePopupToOpen, PS::Ended},
      {PS::Ended, PE::SetIdle, PS::Idle},
  };
  ExpectExactly<GameCompletedEndPopupMachine>(rows, PS::Idle);
}

TEST(GameCompletedStateMachine, NamesAndNumbersAreTheMenuVocabulary) {
  // The last value is one less than the number of entries in EnumValues: 17 for 18 states, and 21
  // for 22 events.
  EXPECT_EQ(static_cast<int>(S::CloseEndGameMenu), 17);
  EXPECT_EQ(static_cast<int>(E::Close), 21);
  EXPECT_EQ(EnumName(S::WaitingWithTimer), "WaitingWithTimer");
  EXPECT_EQ(EnumName(PS::DeterminingWichPopupsToOpen), "DeterminingWichPopupsToOpen");
  EXPECT_EQ(EnumName(PE::DeterminingWichPopupsToOpenCompleted), "DeterminingWichPopupsToOpenCompleted");
}

}  // namespace game_completed_state_machines_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::EndGame
