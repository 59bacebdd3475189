/*
 * Fills the calendar's transition table and decides what surrounds it: which event a show request
 * sends, whether presses count, and what the play button leads to. The ways in from the splash and
 * from a finished level have their own opening and open states and meet again in Closing. The free
 * functions keep no state of their own.
 */
#include "meta/daily/daily_puzzle_state_machine.h"

#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/daily/hourglass_balance.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

void DailyPuzzleStateMachine::InitDictionaryTransition() {
  using S = DailyPuzzlePopupState;
  using E = DailyPuzzlePopupEvent;
  AddInstantTransition(S::Closed, E::OpenFromSplash, S::OpeningSplash);
  AddInstantTransition(S::OpeningSplash, E::OpenComplete, S::OpenSplash);
  AddInstantTransition(S::OpenSplash, E::ClickPlayDailyPuzzle, S::WantToPlaySelectedLevelSplash);
  AddInstantTransition(S::OpenSplash, E::ClickOnPlayClassicLevel, S::WantToPlayClassicLevel);
  AddInstantTransition(S::OpenSplash, E::WantToClose, S::Closing);
  // A failed search returns to the open state of the same way, so the selected-level state exists
  // once per way; a shared one could not tell where to go back.
  AddInstantTransition(S::WantToPlaySelectedLevelSplash, E::ImpossibleToFindPuzzle, S::OpenSplash);
  AddInstantTransition(S::WantToPlaySelectedLevelSplash, E::WantToClose, S::Closing);
  // Both ways share this state, since its one exit is Closing and no way back has to be
  // remembered.
  AddInstantTransition(S::WantToPlayClassicLevel, E::WantToClose, S::Closing);
  AddInstantTransition(S::Closed, E::OpenFromEndGame, S::OpeningEndGame);
  // From here to OpenEndGame only the two completion events have a transition, so a close asked
  // during the animations is dropped.
  AddInstantTransition(S::OpeningEndGame, E::OpenComplete, S::AnimationValidDailyPuzzle);
  AddInstantTransition(S::AnimationValidDailyPuzzle, E::AnimationValidDailyPuzzleComplete, S::AnimationDailyPuzzleReward);
  AddInstantTransition(S::AnimationDailyPuzzleReward, E::AnimationRewardDailyPuzzleComplete, S::OpenEndGame);
  AddInstantTransition(S::OpenEndGame, E::ClickPlayDailyPuzzle, S::WantToPlaySelectedLevelEndGame);
  AddInstantTransition(S::OpenEndGame, E::ClickOnPlayClassicLevel, S::WantToPlayClassicLevel);
  AddInstantTransition(S::OpenEndGame, E::WantToClose, S::Closing);
  AddInstantTransition(S::WantToPlaySelectedLevelEndGame, E::ImpossibleToFindPuzzle, S::OpenEndGame);
  AddInstantTransition(S::WantToPlaySelectedLevelEndGame, E::WantToClose, S::Closing);
  // Closed is reached from Closing alone, so an open event sent before ClosedComplete changes
  // nothing.
  AddInstantTransition(S::Closing, E::ClosedComplete, S::Closed);
}

Common::Optional<DailyPuzzlePopupEvent> OpenEventFor(DailyPuzzleOpenSource source) {
  switch (source) {
    case DailyPuzzleOpenSource::SplashButton:
    case DailyPuzzleOpenSource::BackFromShop:
    case DailyPuzzleOpenSource::BackFromGame:
      return Common::Optional<DailyPuzzlePopupEvent>(DailyPuzzlePopupEvent::OpenFromSplash, true);
    case DailyPuzzleOpenSource::GameCompleted:
      return Common::Optional<DailyPuzzlePopupEvent>(DailyPuzzlePopupEvent::OpenFromEndGame, true);
    case DailyPuzzleOpenSource::HourglassBuyPopup:
      break;
  }
  return {};
}

bool IsOpenForInput(DailyPuzzlePopupState state) {
  return state == DailyPuzzlePopupState::OpenSplash || state == DailyPuzzlePopupState::OpenEndGame;
}

DailyPuzzlePlayOutcome DecidePlay(const engine::core::DateTime& date, const IDailyPuzzleSaveUnlockService& unlocks,
                                  const IHourglassStateProvider& hourglasses, int32_t coins, int32_t price) {
  // An unlocked date skips the price; otherwise the exact price is enough, so 25 coins pass for 25
  // and 24 do not. Nothing is charged here.
  const bool affordable = unlocks.IsUnlock(date) || coins >= price;
  // Coins are judged before the hourglass, so a date that is both unaffordable and blocked gives
  // Bankruptcy.
  if (!affordable) return DailyPuzzlePlayOutcome::Bankruptcy;
  // Only a blocked date asks for an hourglass, and it is blocked only in the timed mode.
  const bool hourglassOk = !unlocks.IsBlocked(date) || hourglasses.IsHourGlassCurrentlyAvailable() ||
                           hourglasses.IsInfiniteHourglassCurrentlyAvailable();
  return hourglassOk ? DailyPuzzlePlayOutcome::PlayDaily : DailyPuzzlePlayOutcome::BuyHourglass;
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
