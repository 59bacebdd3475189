/*
 * Checks the three board tests against a table of single changes to a board at rest, then against
 * one pair of reasons together. Each row starts from a new Quiet() snapshot, applies its change
 * and compares the three answers with the row's expected values. The rules take a plain struct, so
 * no board, scene or service is built here.
 */
#include "board/state/busy_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using ::Popups::PopupTransitionState;

/// A board at rest in a settled in-game menu, with a playable word.
BoardActivity Quiet() {
  // The flags and counters keep their defaults, false and 0, so only the menu and the popup need
  // setting. A reason added to BoardActivity must default to its resting value, or the rows would
  // no longer start at rest.
  BoardActivity a;
  a.menu.Previous = MenuType::SplashMenu;
  a.menu.Current = MenuType::InGameMenu;
  a.menu.TransitionState = TransitionState::Done;
  a.popup.TransitionState = PopupTransitionState::Closed;
  return a;
}

// One change and the three answers expected after it: true, false, true means busy, free when the
// bonus popup is excepted, and no swipe.
struct BusyCase {
  const char* name;
  std::function<void(BoardActivity&)> change;
  bool busy;
  bool busyExceptBonusPopup;
  bool cantPlay;
};

TEST(BoardBusyRules, EachReasonCountsWhereItShould) {
  // Rows whose columns part show where the rules differ: letters being consumed give true, true,
  // false because CantPlay reads no counter, and the treasure-chest tip gives false, false, true
  // because only CantPlay reads it.
  const BusyCase cases[] = {
      {"at rest", [](BoardActivity&) {}, false, false, false},
      {"menu still opening", [](BoardActivity& a) { a.menu.TransitionState = TransitionState::Closing | TransitionState::Opening; }, true, true, true},
      {"another menu", [](BoardActivity& a) { a.menu.Current = MenuType::PauseMenu; }, true, true, true},
      {"bonus words popup open", [](BoardActivity& a) {
         a.popup.TransitionState = PopupTransitionState::Opened;
         a.popup.CustomInfo = GamePopup::BonusWords;
       }, true, false, true},
      {"bonus words popup closing", [](BoardActivity& a) {
         // Closing is not yet Closed, so the popup still counts, and the BonusWords exception
         // still covers it.
         a.popup.TransitionState = PopupTransitionState::Closing;
         a.popup.CustomInfo = GamePopup::BonusWords;
       }, true, false, true},
      {"another popup open", [](BoardActivity& a) {
         a.popup.TransitionState = PopupTransitionState::Opened;
         a.popup.CustomInfo = GamePopup::TimedDiscount;
       }, true, true, true},
      {"closed bonus words popup", [](BoardActivity& a) { a.popup.CustomInfo = GamePopup::BonusWords; }, false, false, false},
      {"letters being consumed", [](BoardActivity& a) { a.waitingForConsumption = 2; }, true, true, false},
      {"a negative count is no rest either", [](BoardActivity& a) { a.waitingForConsumption = -1; }, true, true, false},
      {"coins flying", [](BoardActivity& a) { a.waitingForCoinConsumption = 1; }, true, true, false},
      {"bonus-star timeline", [](BoardActivity& a) { a.waitingForStarBonusFullConsumption = true; }, true, false, false},
      {"shuffle being paid", [](BoardActivity& a) { a.waitingForShuffleConsumption = true; }, true, true, false},
      {"level being set up or left", [](BoardActivity& a) { a.loadingNextLevel = true; }, true, true, true},
      {"no playable word", [](BoardActivity& a) { a.noSolvableWord = true; }, true, true, true},
      {"in-board tutorial", [](BoardActivity& a) { a.tutorialGamePlayEnabled = true; }, true, true, false},
      {"embedded-word tutorial due", [](BoardActivity& a) { a.mustShowEmbeddedTutorial = true; }, true, true, false},
      {"bottom-button prompt", [](BoardActivity& a) { a.bottomTutorialNotClosed = true; }, true, true, true},
      {"automatic play", [](BoardActivity& a) { a.automaticGamePlayEnabled = true; }, true, true, true},
      {"time-over popup visible", [](BoardActivity& a) { a.timedPopupVisible = true; }, true, true, false},
      {"time-over popup active", [](BoardActivity& a) { a.timedPopupActive = true; }, false, false, true},
      {"a cell moving", [](BoardActivity& a) { a.someCellMoving = true; }, true, true, false},
      {"reward animation", [](BoardActivity& a) { a.rewardAnimationOngoing = true; }, true, true, true},
      {"leaderboard button tip", [](BoardActivity& a) { a.leaderboardButtonTutorial = true; }, true, true, true},
      {"in-game rewards tip", [](BoardActivity& a) { a.inGameRewardsTutorial = true; }, true, false, true},
      {"rewarded-ad tip", [](BoardActivity& a) { a.rewardedAdTutorial = true; }, true, false, true},
      {"treasure-chest tip", [](BoardActivity& a) { a.treasureChestTutorial = true; }, false, false, true},
      {"chest collecting coins", [](BoardActivity& a) { a.chestCoinCollectAnimation = true; }, false, false, true},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure; without it the rows would all fail on the same three
    // lines.
    SCOPED_TRACE(c.name);
    BoardActivity a = Quiet();
    c.change(a);
    EXPECT_EQ(IsBusyForAsyncOperation(a), c.busy);
    EXPECT_EQ(IsBusyForAsyncOperationExceptBonusPopup(a), c.busyExceptBonusPopup);
    EXPECT_EQ(CantPlay(a), c.cantPlay);
  }
}

// The exception must skip a reason, not end the search: with the popup excepted, BusyCommon goes
// on down to leaderboardButtonTutorial and returns true there.
TEST(BoardBusyRules, AnOpenBonusWordsPopupDoesNotHideOtherReasons) {
  BoardActivity a = Quiet();
  a.popup.TransitionState = PopupTransitionState::Opened;
  a.popup.CustomInfo = GamePopup::BonusWords;
  a.leaderboardButtonTutorial = true;
  EXPECT_TRUE(IsBusyForAsyncOperationExceptBonusPopup(a));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
