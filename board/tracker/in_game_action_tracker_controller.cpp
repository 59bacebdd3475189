/*
 * Mirrors five stored counters into reactive properties. Initialization first publishes each
 * stored total as Loading, then subscribes to the three input streams; from there each counted
 * event goes through the stored value, is saved, and is published as InGameUpdate. The preferences
 * hold the true totals: an increment reads them and not the property, which only carries the
 * result to listeners.
 */
#include "board/tracker/in_game_action_tracker_controller.h"

namespace Lettora::Scripts::Runtime::Proto {

using Currencies::CurrencyUpdateReason;

namespace {
// `TSignal` cannot be deduced from the arguments, so each call names it; assigning the inherited
// fields lets one helper serve all the signal types.
template <class TSignal>
TSignal Signal(int32_t count, InGameTrackUpdateType type) {
  TSignal s;
  s.Count = count;
  s.UpdateType = type;
  return s;
}
}  // namespace

InGameActionTrackerController::InGameActionTrackerController(
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<Currencies::ICurrencyUpdateStream> currencyUpdates,
    std::shared_ptr<Common::IObservable<SingleBonusWordFoundSignal>> bonusWords,
    std::shared_ptr<Common::IObservable<BonusWordBarCompletedSignal>> bonusBars)
    : preferences(std::move(preferences)),
      currencyUpdates(std::move(currencyUpdates)),
      bonusWords(std::move(bonusWords)),
      bonusBars(std::move(bonusBars)) {}

// Saving comes before the return, so a caller that publishes the result announces a total already
// stored: 4 under `key` becomes 5, is saved, and 5 is returned.
int32_t InGameActionTrackerController::IncrementAndSave(engine::io::IPreferences& preferences, const std::string& key) {
  const int32_t value = preferences.GetInt(key, 0) + 1;
  preferences.SetInt(key, value);
  preferences.Save();
  return value;
}

void InGameActionTrackerController::InitializeController() {
  // Only absent keys are written, so earlier totals survive. The bar key is not in this list: its
  // total reads as 0 by default until the first increment creates it.
  for (const auto* key : {&hintShuffleKey, &hintShowAvailableWordKey, &hintShowStartKey, &bonusWordFoundKey}) {
    if (!preferences->HasKey(*key)) preferences->SetInt(*key, 0);
  }
  preferences->Save();
  const auto loading = InGameTrackUpdateType::Loading;
  // On a first start the value equals the property's default, a count of 0 and Loading, hence the
  // forced notification.
  shuffle.SetValueAndForceNotify(Signal<HintShuffleTotalUsageSignal>(preferences->GetInt(hintShuffleKey, 0), loading));
  revealWord.SetValueAndForceNotify(
      Signal<HintShowAvailableTotalUsageSignal>(preferences->GetInt(hintShowAvailableWordKey, 0), loading));
  revealLetter.SetValueAndForceNotify(Signal<HintShowStartTotalUsageSignal>(preferences->GetInt(hintShowStartKey, 0), loading));
  bonusWordFound.SetValueAndForceNotify(Signal<TotalBonusWordFoundSignal>(preferences->GetInt(bonusWordFoundKey, 0), loading));
  bonusBarCompleted.SetValueAndForceNotify(
      Signal<TotalBonusWordBarCompleteSignal>(preferences->GetInt(bonusWordBarCompletedKey, 0), loading));

  // Being constexpr, it can be used in the lambdas below without a capture.
  constexpr auto update = InGameTrackUpdateType::InGameUpdate;
  Disposable.Add(currencyUpdates->AsObservable().Subscribe([this](const Currencies::CurrencyUpdate& change) {
    // Only the reason is looked at, not the amount: a change of -80 coins for a shuffle is one
    // use.
    switch (change.Reason) {
      case CurrencyUpdateReason::SpendForBonusRevealWord:
      case CurrencyUpdateReason::SpendForBonusRevealWordDiscounted:
        revealWord.SetValueAndForceNotify(Signal<HintShowAvailableTotalUsageSignal>(
            IncrementAndSave(*preferences, hintShowAvailableWordKey), update));
        break;
      case CurrencyUpdateReason::SpendForBonusRevealFirstLetter:
      case CurrencyUpdateReason::SpendForBonusRevealFirstLetterDiscounted:
        revealLetter.SetValueAndForceNotify(
            Signal<HintShowStartTotalUsageSignal>(IncrementAndSave(*preferences, hintShowStartKey), update));
        break;
      case CurrencyUpdateReason::SpendForBonusShuffle:
      case CurrencyUpdateReason::SpendForBonusShuffleDiscounted:
        shuffle.SetValueAndForceNotify(
            Signal<HintShuffleTotalUsageSignal>(IncrementAndSave(*preferences, hintShuffleKey), update));
        break;
      default:
        break;
    }
  }));
  // The word itself is not examined, so each signal counts and telling new words from repeats is
  // left to the sender. The handler holds a raw `this`, so its subscription must end before the
  // controller does.
  Disposable.Add(bonusWords->AsObservable().Subscribe([this](const SingleBonusWordFoundSignal&) {
    bonusWordFound.SetValueAndForceNotify(
        Signal<TotalBonusWordFoundSignal>(IncrementAndSave(*preferences, bonusWordFoundKey), update));
  }));
  Disposable.Add(bonusBars->AsObservable().Subscribe([this](const BonusWordBarCompletedSignal&) {
    bonusBarCompleted.SetValueAndForceNotify(
        Signal<TotalBonusWordBarCompleteSignal>(IncrementAndSave(*preferences, bonusWordBarCompletedKey), update));
  }));
}

}  // namespace Lettora::Scripts::Runtime::Proto
