/*
 * Checks the Safe balance against the configured maximum and moves it into the coins. The limits
 * are read when loading completes, and from then on the opening of the shop or in-game menu
 * triggers a check. Crediting and emptying the chest both run that check first, then work from the
 * balance as it stands.
 */
#include "meta/economy/chest/treasure_chest_value_controller.h"

#include "meta/economy/chest/treasure_chest_values.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::TreasureChest {

using Currencies::CurrencyType;
using Reason = Currencies::CurrencyUpdateReason;

void TreasureChestValueController::ReadLimits() {
  using Keys = DefaultConfig::DefaultConfigKeys;
  minValue = config->GetIntValue(Keys::MinTreasureValue);
  maxValue = config->GetIntValue(Keys::MaxTreasureValue);
  minLevel = config->GetIntValue(Keys::TreasureChestMinLevel);
}

void TreasureChestValueController::InitializeController() {
  Disposable.Add(loadingCompleted->AsObservable().Subscribe([this](engine::rx::Unit) {
    if (loaded) return;
    loaded = true;
    // Must precede the check: maxValue starts at 0, and a check against that would cut the whole
    // content.
    ReadLimits();
    CheckCurrentValue(Reason::TreasureChestNewMaxValue);
  }));
  if (menus) {
    Disposable.Add(menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
      // A menu opening before the limits are read must not trigger a check against the zero
      // maximum.
      if (!loaded) return;
      if (state.IsOpening(::Transitions::MenuType::ShopMenu) || state.IsOpening(::Transitions::MenuType::InGameMenu)) {
        CheckCurrentValue(Reason::TreasureChestMaxValueExceeded);
      }
    }));
  }
}

int32_t TreasureChestValueController::CurrentAmount() const { return values->CurrencyCurrentValue(CurrencyType::Safe).Value(); }

void TreasureChestValueController::CheckCurrentValue(Reason reason) {
  // A content of 620 with a maximum of 500 gives -120; a content that fits gives 0 and no
  // transaction.
  const int32_t cut = Values::CutFor(CurrentAmount(), maxValue);
  if (cut < 0) balances->TryTransaction(CurrencyType::Safe, reason, cut);
}

int32_t TreasureChestValueController::CreditCollectedCoins(int32_t coins) {
  CheckCurrentValue(Reason::TreasureChestMaxValueExceeded);
  // With 480 held and a maximum of 500, 50 coins credit 20; a negative count credits 0.
  const int32_t credit = Values::CreditFor(coins, CurrentAmount(), maxValue);
  if (credit > 0) balances->TryTransaction(CurrencyType::Safe, Reason::EarnFromGameGrid, credit);
  return credit;
}

int32_t TreasureChestValueController::MoveContentToCoins() {
  CheckCurrentValue(Reason::TreasureChestMaxValueExceeded);
  const int32_t amount = CurrentAmount();
  // An empty or negative balance books neither transaction.
  if (amount <= 0) return 0;
  balances->TryTransaction(CurrencyType::Safe, Reason::SpendFromBuyingTreasureChestKey, -amount);
  balances->TryTransaction(CurrencyType::Coins, Reason::EarnFromOpeningTreasureChest, amount);
  return amount;
}

}  // namespace Lettora::Scripts::Runtime::TreasureChest
