/*
 * Routes currency updates and timed-discount changes to the hint buttons and their copies.
 * InitializeController shows the starting discount states and follows their changes, then
 * subscribes to the count updates. OnUpdate picks a hint's copies by currency type and resets or
 * changes their counts, while OnDiscount rewrites prices and discount looks. Both take prices from
 * the same cost getters, which look at the live discount on every call, so no price is stored
 * here.
 */
#include "board/bonus_buttons/bonus_button_controller.h"

#include <utility>

namespace Lettora::Scripts::Runtime::Proto {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

namespace {

// The built-in value is used both when there is no config service and when the key is absent. A
// configured 0 counts as present and is returned as it is.
int32_t Read(const std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService>& config, const char* key,
             int32_t builtIn) {
  return config && config->HasIntValue(key) ? config->GetIntValue(key) : builtIn;
}

bool Active(const engine::rx::IReadOnlyReactiveProperty<TimedDiscounts::TimedDiscountStatus>& status) {
  return status.Value().Active;
}

engine::core::DateTime EndTime(const TimedDiscounts::TimedDiscountStatus& status) { return status.EndTime; }

}  // namespace

BonusButtonController::BonusButtonController(Dependencies dependencies) : deps(std::move(dependencies)) {}

// The discounted price has its own key and fallback; it is not computed from the full price.
// Without a config service an active discount gives 60, while an inactive one, or no discount
// source at all, gives 120.
int32_t BonusButtonController::GetRevealWordCurrencyCost() const {
  return deps.discounts && Active(deps.discounts->RevealWord())
             ? Read(deps.configValuesService, "game_word_hint_discounted_cost_coins", 60)
             : Read(deps.configValuesService, "game_word_hint_cost_coins", 120);
}

int32_t BonusButtonController::GetRevealLetterCurrencyCost() const {
  return deps.discounts && Active(deps.discounts->RevealLetter())
             ? Read(deps.configValuesService, "game_letter_hint_discounted_cost_coins", 35)
             : Read(deps.configValuesService, "game_letter_hint_cost_coins", 70);
}

int32_t BonusButtonController::GetShuffleCurrentCost() const {
  return deps.discounts && Active(deps.discounts->Shuffle())
             ? Read(deps.configValuesService, "game_shuffle_hint_discounted_cost_coins", 40)
             : Read(deps.configValuesService, "game_shuffle_hint_cost_coins", 80);
}

void BonusButtonController::OnUpdate(const Currencies::CurrencyUpdate& update) {
  // These reasons take the Init path, which shows the count at once whatever was pending, and sets
  // the price text again.
  const bool load = update.Reason == CurrencyUpdateReason::Initialize ||
                    update.Reason == CurrencyUpdateReason::InitializeByTransferringFromOldPlayerPref ||
                    update.Reason == CurrencyUpdateReason::Loading;
  if (update.Type == CurrencyType::TripleStars) {
    if (!deps.tripleStars) return;
    if (load) {
      // Price 0 with a forced badge: the badge stays even at a count of 0, so a later
      // SetBonusAmount never asks for Disappear on this button.
      deps.tripleStars->Init(0, update.FinalAmount, true);
    } else {
      deps.tripleStars->SetBonusAmount(update.FinalAmount, IsAnimateAnimation(update.Reason), true);
    }
    return;
  }
  // Each case sets the pointer and the default returns, so it is not null below the switch. The
  // price is read only on a load; after that, OnDiscount keeps the price text current.
  const Copies* copies = nullptr;
  int32_t price = 0;
  switch (update.Type) {
    case CurrencyType::BonusRevealWord: copies = &deps.revealWord; price = GetRevealWordCurrencyCost(); break;
    case CurrencyType::BonusHint: copies = &deps.revealLetter; price = GetRevealLetterCurrencyCost(); break;
    case CurrencyType::BonusShuffle: copies = &deps.shuffle; price = GetShuffleCurrentCost(); break;
    default: return;
  }
  auto apply = [&](BonusButtonCount* button, bool animate) {
    if (!button) return;
    if (load) {
      button->Init(price, update.FinalAmount, false);
    } else {
      // The returned timeline is dropped here, so activeAndEnabled is false: a fall to 0 is then
      // applied at once. With true the button would return Disappear and keep its old count, as
      // nothing here plays it.
      button->SetBonusAmount(update.FinalAmount, animate, false);
    }
  };
  if (auto* button = copies->inGameButton) {
    if (load) {
      button->Init(price, update.FinalAmount, false);
    } else {
      button->SetBonusAmount(update.FinalAmount, IsAnimateInGame(update.Reason));
    }
  } else {
    apply(copies->inGame, IsAnimateInGame(update.Reason));
  }
  apply(copies->purchase, IsAnimationPurchase(update.Reason));
  apply(copies->animation, IsAnimateAnimation(update.Reason));
}

const BonusButtonController::Copies& BonusButtonController::CopiesOf(HintButton hint) const {
  return hint == HintButton::RevealWord     ? deps.revealWord
         : hint == HintButton::RevealLetter ? deps.revealLetter
                                            : deps.shuffle;
}

// Uses deps.discounts without a null check, so it may be called only where discounts are known to
// be set, as in the guarded block of InitializeController.
const BonusButtonController::DiscountStatus& BonusButtonController::StatusOf(HintButton hint) const {
  return hint == HintButton::RevealWord     ? deps.discounts->RevealWord()
         : hint == HintButton::RevealLetter ? deps.discounts->RevealLetter()
                                            : deps.discounts->Shuffle();
}

// Reads the status property again instead of taking the value the callback carries, so the badge
// and the price come from the same state. `first` matters only to the scene component, which has a
// separate call for its starting state.
void BonusButtonController::OnDiscount(HintButton hint, bool first) {
  const Copies& copies = CopiesOf(hint);
  const auto& status = StatusOf(hint);
  const int32_t price = hint == HintButton::RevealWord     ? GetRevealWordCurrencyCost()
                        : hint == HintButton::RevealLetter ? GetRevealLetterCurrencyCost()
                                                           : GetShuffleCurrentCost();
  if (auto* button = copies.inGameButton) {
    if (first) {
      button->InitDiscount(Active(status), EndTime(status.Value()), price);
    } else {
      button->SetDiscount(Active(status), EndTime(status.Value()), price, false);
    }
  }
  // The reward animation's copy keeps its look until its own animation plays the discount.
  for (auto* button : {copies.inGameButton ? nullptr : copies.inGame, copies.purchase}) {
    if (button) button->SetDiscount(Active(status), price);
  }
  // Only the price text moves: when a discount starts, this copy can read "60" while its
  // Discounted() is still false.
  if (copies.animation) copies.animation->SetCoinAmount(price);
}

void BonusButtonController::InitializeController() {
  if (deps.showBonusWordPopup && deps.loadGameLevelStream) {
    Disposable.Add(deps.loadGameLevelStream->AsObservable().Subscribe([this](const LoadedLevel& loaded) {
      const auto& level = loaded.LevelConfiguration;
      deps.showBonusWordPopup->SetIconDailyPuzzle(level &&
                                                  level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle);
    }));
  }
  if (deps.discounts && deps.showBonusWordPopup) {
    const auto& status = deps.discounts->BonusWordStarBoost();
    deps.showBonusWordPopup->InitDiscount(Active(status), EndTime(status.Value()), 0);
    // Copied into the mutable lambda, so the subscription carries its own flag and this local
    // never changes. The first call is skipped because InitDiscount has just shown that value.
    bool first = true;
    Disposable.Add(status.AsObservable().Subscribe([this, first](const TimedDiscounts::TimedDiscountStatus& value) mutable {
      if (std::exchange(first, false)) return;
      deps.showBonusWordPopup->SetDiscount(value.Active, EndTime(value), 0, false);
    }));
  }
  if (deps.discounts) {
    for (auto hint : {HintButton::RevealWord, HintButton::RevealLetter, HintButton::Shuffle}) {
      OnDiscount(hint, true);
      bool first = true;  // the value held at subscription is no change
      Disposable.Add(StatusOf(hint).AsObservable().Subscribe(
          [this, hint, first](const TimedDiscounts::TimedDiscountStatus&) mutable {
            if (!std::exchange(first, false)) OnDiscount(hint, false);
          }));
    }
  }
  // This stream is required, unlike the optional sources above. The callbacks hold a raw `this`,
  // so the subscriptions must be disposed of before the controller is destroyed.
  Disposable.Add(deps.userBonusUpdateStream->AsObservable().Subscribe(
      [this](const Currencies::CurrencyUpdate& update) { OnUpdate(update); }));
}

}  // namespace Lettora::Scripts::Runtime::Proto
