/*
 * Fills the transition tables of the two end-of-level machines, one call per row of state, event
 * and next state. The menu's rows run in a line from Closed to WaitingForTutorials, then circle
 * around WaitingWithTimer, where the popups, the rewarded flow and the star multiplier come back,
 * and leave through the closing timeline. The popup machine's rows form a ring of four states. The
 * tests hold their own copy of both tables, so a row changed here has to change there too.
 */
#include "game/levels/end/game_completed_state_machines.h"

namespace Lettora::Scripts::Runtime::EndGame {

void GameCompletedStateMachine::InitDictionaryTransition() {
  using S = GameCompletedMenuState;
  using E = GameCompletedMenuEvent;
  AddInstantTransition(S::Closed, E::Open, S::PrepareMenu);
  AddInstantTransition(S::PrepareMenu, E::PrepareMenuComplete, S::OpeningTimelineAnimation);
  // One event drives three steps in a row, so it must be fired once per finished step: fired twice
  // from OpeningTimelineAnimation, it already lands in InCoinAndChestAutomatizedSequence.
  AddInstantTransition(S::OpeningTimelineAnimation, E::HandleAnimationComplete, S::WaitingForProgressBarApparition);
  AddInstantTransition(S::WaitingForProgressBarApparition, E::HandleAnimationComplete, S::InCoinAndChestAutomatizedSequence);
  AddInstantTransition(S::InCoinAndChestAutomatizedSequence, E::HandleAnimationComplete, S::WaitingForTutorials);
  // WaitingForTutorials has no row for Next or the timer, so the menu cannot start closing before
  // it has reached WaitingWithTimer.
  AddInstantTransition(S::WaitingForTutorials, E::HandleTutorialsClosed, S::WaitingWithTimer);
  AddInstantTransition(S::WaitingForTutorials, E::HandleOpenProfilePopup, S::WaitingForProfilePopup);
  AddInstantTransition(S::WaitingForTutorials, E::HandleRewardedButtonClicked, S::WaitingForRewarded);
  AddInstantTransition(S::WaitingForTutorials, E::HandleOpenAdFreeStarMultiplierPopup, S::WaitingForAdFreeStarMultiplierPopup);
  AddInstantTransition(S::WaitingForTutorials, E::HandleStarMultiplier, S::StarMultiplierAnimation);
  AddInstantTransition(S::WaitingForTutorials, E::HandleOpenLeaderboardMenu, S::WaitingForLeaderboardMenu);
  AddInstantTransition(S::WaitingForTutorials, E::HandleOpenMissionPopup, S::WaitingForMissionPopup);
  AddInstantTransition(S::WaitingWithTimer, E::HandleRewardedButtonClicked, S::WaitingForRewarded);
  AddInstantTransition(S::WaitingWithTimer, E::HandleOpenProfilePopup, S::WaitingForProfilePopup);
  AddInstantTransition(S::WaitingWithTimer, E::HandleOpenMissionPopup, S::WaitingForMissionPopup);
  AddInstantTransition(S::WaitingWithTimer, E::HandleOpenAdFreeStarMultiplierPopup, S::WaitingForAdFreeStarMultiplierPopup);
  AddInstantTransition(S::WaitingWithTimer, E::HandleOpenLeaderboardMenu, S::WaitingForLeaderboardMenu);
  AddInstantTransition(S::WaitingWithTimer, E::HandleNextButtonClicked, S::ClosingTimelineAnimation);
  // Next and the timer share a target: whichever comes first wins, and the other then finds no row
  // in ClosingTimelineAnimation.
  AddInstantTransition(S::WaitingWithTimer, E::HandleTimerElapsed, S::ClosingTimelineAnimation);
  AddInstantTransition(S::WaitingForRewarded, E::HandleRewardedCompleted, S::StarMultiplierAnimation);
  // Both outcomes need a row, since nothing else leads out of WaitingForRewarded.
  AddInstantTransition(S::WaitingForRewarded, E::HandleRewardedNotCompleted, S::WaitingWithTimer);
  // A popup opened from WaitingForTutorials also closes into WaitingWithTimer; the tutorial wait
  // is not resumed.
  AddInstantTransition(S::WaitingForProfilePopup, E::HandlePopupClose, S::WaitingWithTimer);
  AddInstantTransition(S::WaitingForMissionPopup, E::HandlePopupClose, S::WaitingWithTimer);
  // A purchase takes two HandleAnimationComplete events to get back to WaitingWithTimer: one ends
  // the activation, one the star animation.
  AddInstantTransition(S::WaitingForAdFreeStarMultiplierPopup, E::HandleAdFreeStarMultiplierPopupPurchase,
                       S::StarMultiplierActivation);
  AddInstantTransition(S::WaitingForAdFreeStarMultiplierPopup, E::HandleAdFreeStarMultiplierPopupClose, S::WaitingWithTimer);
  AddInstantTransition(S::StarMultiplierActivation, E::HandleAnimationComplete, S::StarMultiplierAnimation);
  AddInstantTransition(S::StarMultiplierAnimation, E::HandleAnimationComplete, S::WaitingWithTimer);
  // Closes the menu straight from the leaderboard, without the closing timeline or the end popups.
  AddInstantTransition(S::WaitingForLeaderboardMenu, E::Close, S::Closed);
  AddInstantTransition(S::WaitingForLeaderboardMenu, E::HandleBackFromLeaderboardMenu, S::UpdateAfterLeaderboardMenu);
  AddInstantTransition(S::UpdateAfterLeaderboardMenu, E::HandleAfterBackFromLeaderboardMenu, S::WaitingWithTimer);
  AddInstantTransition(S::ClosingTimelineAnimation, E::ClosingAnimationComplete, S::DisplayingEndGamePopups);
  AddInstantTransition(S::DisplayingEndGamePopups, E::HandlePostEndGamePopups, S::CloseEndGameMenu);
  AddInstantTransition(S::CloseEndGameMenu, E::Close, S::Closed);
}

void GameCompletedEndPopupMachine::InitDictionaryTransition() {
  using S = GameCompletedEndPopupState;
  using E = GameCompletedEndPopupEvent;
  AddInstantTransition(S::Idle, E::HandleDeterminingWichPopupsToOpen, S::DeterminingWichPopupsToOpen);
  AddInstantTransition(S::DeterminingWichPopupsToOpen, E::DeterminingWichPopupsToOpenCompleted, S::TryingToOpenPopup);
  AddInstantTransition(S::TryingToOpenPopup, E::HandleNoMorePopupToOpen, S::Ended);
  // Only Idle accepts HandleDeterminingWichPopupsToOpen, so without this row a second run could
  // not start.
  AddInstantTransition(S::Ended, E::SetIdle, S::Idle);
}

}  // namespace Lettora::Scripts::Runtime::EndGame
