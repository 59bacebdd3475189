#pragma once
/// The board's three tests of whether something may start now, over one
/// snapshot of what the board and its neighbours are doing.

#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::Proto {

using GamePopup = Lettora::Scripts::Runtime::Popups::PopupType;

struct BoardActivity {
  ::Transitions::MenuState menu;
  ::Popups::PopupState<GamePopup> popup;
  int waitingForConsumption = 0;
  int waitingForCoinConsumption = 0;
  bool waitingForStarBonusFullConsumption = false;
  bool waitingForShuffleConsumption = false;
  bool loadingNextLevel = false;
  bool noSolvableWord = false;  ///< `nextSolvableWordsIds` is empty
  bool tutorialGamePlayEnabled = false;
  bool mustShowEmbeddedTutorial = false;
  bool bottomTutorialNotClosed = false;
  bool automaticGamePlayEnabled = false;
  bool timedPopupVisible = false;  ///< the timed daily puzzle's time-over popup
  bool timedPopupActive = false;
  bool someCellMoving = false;
  bool rewardAnimationOngoing = false;
  bool leaderboardButtonTutorial = false;
  bool inGameRewardsTutorial = false;
  bool rewardedAdTutorial = false;
  bool treasureChestTutorial = false;
  bool chestCoinCollectAnimation = false;
};

/// The current menu is InGameMenu and its transition is Done.
bool IsInGameMenuSettled(const ::Transitions::MenuState& menu);
bool IsBusyForAsyncOperation(const BoardActivity& a);
/// As IsBusyForAsyncOperation, except that an open BonusWords popup, the
/// bonus-star timeline and the in-game rewards and rewarded-ad tutorials do not count.
bool IsBusyForAsyncOperationExceptBonusPopup(const BoardActivity& a);
/// A swipe may not start. Blind to the waiting counters.
bool CantPlay(const BoardActivity& a);

}  // namespace Lettora::Scripts::Runtime::Proto
