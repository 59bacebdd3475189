/*
 * Decides from one BoardActivity snapshot whether the board is busy or a swipe is barred. The two
 * busy tests share BusyCommon, which returns at the first reason met, while CantPlay keeps a list
 * of its own. Nothing is stored or changed here, so an answer holds only for the moment of the
 * snapshot.
 */
#include "board/state/busy_rules.h"

namespace Lettora::Scripts::Runtime::Proto {

using ::Popups::PopupTransitionState;

bool IsInGameMenuSettled(const ::Transitions::MenuState& menu) {
  return menu.Current == ::Transitions::MenuType::InGameMenu && menu.TransitionState == ::Transitions::TransitionState::Done;
}

namespace {

bool PopupNotClosed(const BoardActivity& a) { return a.popup.TransitionState != PopupTransitionState::Closed; }

bool BusyCommon(const BoardActivity& a, bool exceptBonusPopup) {
  if (!IsInGameMenuSettled(a.menu)) return true;
  // The exception needs both the flag and CustomInfo BonusWords, so an open TimedDiscount popup
  // still blocks either test.
  if (PopupNotClosed(a) && !(exceptBonusPopup && a.popup.CustomInfo == GamePopup::BonusWords)) return true;
  // Compared with 0, not with > 0: a count of -1 is busy too.
  if (a.waitingForConsumption != 0 || a.waitingForCoinConsumption != 0) return true;
  if (!exceptBonusPopup && a.waitingForStarBonusFullConsumption) return true;
  if (a.waitingForShuffleConsumption || a.loadingNextLevel) return true;
  if (a.noSolvableWord) return true;
  if (a.tutorialGamePlayEnabled || a.mustShowEmbeddedTutorial || a.bottomTutorialNotClosed) return true;
  if (a.automaticGamePlayEnabled) return true;
  if (a.timedPopupVisible) return true;
  if (a.someCellMoving) return true;
  if (a.rewardAnimationOngoing) return true;
  if (a.leaderboardButtonTutorial) return true;
  if (!exceptBonusPopup && (a.inGameRewardsTutorial || a.rewardedAdTutorial)) return true;
  return false;
}

}  // namespace

bool IsBusyForAsyncOperation(const BoardActivity& a) { return BusyCommon(a, false); }

bool IsBusyForAsyncOperationExceptBonusPopup(const BoardActivity& a) { return BusyCommon(a, true); }

// Reads timedPopupActive where BusyCommon reads timedPopupVisible, and a moving cell is no
// obstacle here.
bool CantPlay(const BoardActivity& a) {
  return !IsInGameMenuSettled(a.menu) || PopupNotClosed(a) || a.loadingNextLevel || a.noSolvableWord ||
         a.bottomTutorialNotClosed || a.treasureChestTutorial || a.automaticGamePlayEnabled ||
         a.chestCoinCollectAnimation || a.timedPopupActive || a.rewardAnimationOngoing ||
         a.leaderboardButtonTutorial || a.inGameRewardsTutorial || a.rewardedAdTutorial;
}

}  // namespace Lettora::Scripts::Runtime::Proto
