/*
 * Sorts each Coins update by its reason and sends it down one of three paths: written at once,
 * held in `waitUpdate`, or counted by a tween. A landing coin and the opened purchase success
 * popup both hand a held update to Animate, and the text is set in Write alone.
 */
#include "meta/economy/shop/currency_counter.h"

#include <cmath>

namespace Lettora::Scripts::Runtime::Shop {

using Reason = Currencies::CurrencyUpdateReason;

CurrencyAnimationController::Action CurrencyAnimationController::ActionFor(Reason reason) {
  // The cases are the enum's raw numbers, so renumbering a reason changes its path without a
  // compile error. A number not listed counts at once.
  switch (static_cast<int32_t>(reason)) {
    case 1: case 2: case 3: case 4: case 999999:
      return Action::Write;
    case 5: case 6: case 7: case 8: case 11: case 15: case 18: case 19: case 24: case 25: case 34: case 39: case 999998:
      return Action::WaitForCoin;
    default:
      return Action::Count;
  }
}

void CurrencyAnimationController::InitializeController() {
  Disposable.Add(updates->Subscribe([this](const Update& update) {
    if (update.Type != Currencies::CurrencyType::Coins) return;
    switch (ActionFor(update.Reason)) {
      case Action::Write:
        Write(update.FinalAmount);
        break;
      case Action::WaitForCoin:
        waitUpdate = update;  // a second one before any coin replaces the first
        break;
      case Action::Count:
        Animate(update);
        break;
    }
  }));
  Disposable.Add(animations->StartCoinsIncrement().Subscribe([this](const Animations::AnimationRewardsStartCoinsIncrement&) {
    if (waitUpdate) Animate(*waitUpdate);
  }));
  if (popups) {
    Disposable.Add(popups->CurrentPopupState().AsObservable().Subscribe([this](const ::Popups::PopupState<Popups::PopupType>& s) {
      const bool shown = s.CustomInfo == Popups::PopupType::PurchaseProductSuccess &&
                         s.TransitionState == ::Popups::PopupTransitionState::Opened;
      if (shown && waitUpdate) Animate(*waitUpdate);
    }));
  }
}

void CurrencyAnimationController::Animate(const Update& update) {
  waitUpdate.reset();
  if (currentSequence && currentSequence->IsActive()) currentSequence->Complete();
  // The start is worked out from the update, not from the text on screen: a final 120 after -80
  // counts from 200 down to 120.
  const float from = static_cast<float>(update.FinalAmount - update.Amount);
  const float to = static_cast<float>(update.FinalAmount);
  Write(from);
  currentSequence = tweens->Value(from, to, engine::core::Seconds(kCountSeconds), [this](float value) { Write(value); });
  currentSequence->SetLink(std::weak_ptr<const void>(text->SharedObject()));
}

void CurrencyAnimationController::Write(double value) {
  // A running count passes fractions, which are rounded to whole coins before formatting.
  text->SetText(localization->GetNumberStringFormat(std::round(value)));
}

}  // namespace Lettora::Scripts::Runtime::Shop
