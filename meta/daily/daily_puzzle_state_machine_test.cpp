/*
 * Checks the calendar's flow by driving state machines with lists of events, and its free
 * functions with chosen inputs. The play rule is asked through two small doubles whose public
 * fields replace the save and the hourglass balance, so a case states just the facts that decide
 * it. Machines and doubles are local to their test, so no state carries over.
 */
#include "meta/daily/daily_puzzle_state_machine.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/daily/daily_puzzle_unlock_save.h"
#include "meta/daily/hourglass_balance.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {
namespace daily_puzzle_state_machine_test {

using S = DailyPuzzlePopupState;
using E = DailyPuzzlePopupEvent;
using engine::core::DateTime;

// Records the state after every event, taken or not, so an event without a transition shows as the
// previous state repeated. The machine is passed by reference and stays in its last state.
std::vector<S> StatesAfter(DailyPuzzleStateMachine& machine, std::initializer_list<E> events) {
  std::vector<S> states;
  for (const E event : events) {
    machine.HandleTransitionEvent(event);
    states.push_back(machine.CurrentState());
  }
  return states;
}

TEST(DailyPuzzleStateMachineTest, AVisitFromHomeAndOneAfterADailyLevel) {
  DailyPuzzleStateMachine home;
  // The click during OpeningSplash leaves the state as it was. After ImpossibleToFindPuzzle the
  // calendar is open again and a second click works; the second WantToClose finds Closing, which
  // has no transition for it.
  EXPECT_EQ(StatesAfter(home, {E::OpenFromSplash, E::ClickPlayDailyPuzzle /* too early */, E::OpenComplete, E::ClickPlayDailyPuzzle,
                       E::ImpossibleToFindPuzzle, E::ClickPlayDailyPuzzle, E::WantToClose, E::WantToClose, E::ClosedComplete}),
            (std::vector<S>{S::OpeningSplash, S::OpeningSplash, S::OpenSplash, S::WantToPlaySelectedLevelSplash, S::OpenSplash,
                            S::WantToPlaySelectedLevelSplash, S::Closing, S::Closing, S::Closed}));
  DailyPuzzleStateMachine end;
  // WantToClose and ClickPlayDailyPuzzle arrive while an animation state is current, and
  // OpenFromSplash while the state is Closing; each must repeat the state before it.
  EXPECT_EQ(StatesAfter(end, {E::OpenFromEndGame, E::OpenComplete, E::WantToClose /* the animations run */,
                      E::AnimationValidDailyPuzzleComplete, E::ClickPlayDailyPuzzle, E::AnimationRewardDailyPuzzleComplete,
                      E::ClickOnPlayClassicLevel, E::WantToClose, E::OpenFromSplash /* still closing */, E::ClosedComplete}),
            (std::vector<S>{S::OpeningEndGame, S::AnimationValidDailyPuzzle, S::AnimationValidDailyPuzzle,
                            S::AnimationDailyPuzzleReward, S::AnimationDailyPuzzleReward, S::OpenEndGame,
                            S::WantToPlayClassicLevel, S::Closing, S::Closing, S::Closed}));
}

TEST(DailyPuzzleStateMachineTest, EachSourceOpensItsWayAndOnlyTheOpenStatesTakeInput) {
  EXPECT_EQ(OpenEventFor(DailyPuzzleOpenSource::SplashButton).Value(), E::OpenFromSplash);
  EXPECT_EQ(OpenEventFor(DailyPuzzleOpenSource::BackFromShop).Value(), E::OpenFromSplash);
  EXPECT_EQ(OpenEventFor(DailyPuzzleOpenSource::BackFromGame).Value(), E::OpenFromSplash);
  EXPECT_EQ(OpenEventFor(DailyPuzzleOpenSource::GameCompleted).Value(), E::OpenFromEndGame);
  EXPECT_FALSE(OpenEventFor(DailyPuzzleOpenSource::HourglassBuyPopup).HasValue());
  // Walking the name table means a state added there is checked too, and its name labels a
  // failure.
  for (const auto& [state, name] : Utils::EnumValues<S>::entries) {
    EXPECT_EQ(IsOpenForInput(state), state == S::OpenSplash || state == S::OpenEndGame) << name;
  }
}

class PlayUnlocks final : public IDailyPuzzleSaveUnlockService {
 public:
  bool IsUnlocked(const DateTime& date) const override { return paid.count(DailyPuzzleDateKey(date)) > 0; }
  bool IsBlocked(const DateTime& date) const override { return blocked.count(DailyPuzzleDateKey(date)) > 0; }
  // Wider than IsUnlocked, which knows paid dates only: today counts as well, and so does any date
  // in timed mode. DecidePlay asks this one.
  bool IsUnlock(const DateTime& date) const override { return date == today || timed || IsUnlocked(date); }
  DateTime today{2027, 3, 20};
  // Both sets hold keys as DailyPuzzleDateKey writes them, such as 2027-03-02; a key in another
  // format would not match.
  std::set<std::string> paid, blocked;
  bool timed = false;
};

class PlayHourglasses final : public IHourglassStateProvider {
 public:
  const engine::rx::IReadOnlyReactiveProperty<InfiniteHourglassActivated>& InfiniteHourglassActivatedProperty() const override {
    return property;
  }
  bool IsInfiniteHourglassCurrentlyAvailable() const override { return infinite; }
  bool IsHourGlassCurrentlyAvailable() const override { return count > 0; }
  int32_t HourglassCurrentValue() const override { return count; }
  engine::rx::ReactiveProperty<InfiniteHourglassActivated> property{InfiniteHourglassActivated{}};
  // Independent of property: DecidePlay asks the two availability methods and does not read the
  // property.
  bool infinite = false;
  int32_t count = 0;
};

TEST(DailyPuzzlePlayRuleTest, ALockedDateNeedsThePriceAndALostOneAnHourglass) {
  struct Case {
    const char* name;
    DateTime date;
    int32_t coins;
    bool timed;
    int32_t hourglasses;
    bool infinite;
    DailyPuzzlePlayOutcome outcome;
  };
  using O = DailyPuzzlePlayOutcome;
  // 24 and 25 coins stand on either side of the price of 25. The timed cases carry 0 coins and
  // still get past the price, because the timed flag makes IsUnlock true, so the hourglass alone
  // decides them.
  const Case cases[] = {
      {"today with no coin", DateTime(2027, 3, 20), 0, false, 0, false, O::PlayDaily},
      {"a paid date with no coin", DateTime(2027, 3, 2), 0, false, 0, false, O::PlayDaily},
      {"a locked date, one coin short", DateTime(2027, 3, 1), 24, false, 0, false, O::Bankruptcy},
      {"a locked date at the price", DateTime(2027, 3, 1), 25, false, 0, false, O::PlayDaily},
      {"timed: a lost date without hourglass", DateTime(2027, 3, 3), 0, true, 0, false, O::BuyHourglass},
      {"timed: a lost date with one", DateTime(2027, 3, 3), 0, true, 1, false, O::PlayDaily},
      {"timed: a lost date with the infinite one", DateTime(2027, 3, 3), 0, true, 0, true, O::PlayDaily},
  };
  for (const Case& c : cases) {
    PlayUnlocks unlocks;
    unlocks.paid = {"2027-03-02"};
    unlocks.timed = c.timed;
    // Without the timed flag no date is blocked, so the hourglass fields have no effect on those
    // cases.
    if (c.timed) unlocks.blocked = {"2027-03-03"};
    PlayHourglasses hourglasses;
    hourglasses.count = c.hourglasses;
    hourglasses.infinite = c.infinite;
    EXPECT_EQ(DecidePlay(c.date, unlocks, hourglasses, c.coins, 25), c.outcome) << c.name;
  }
}

}  // namespace daily_puzzle_state_machine_test
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
