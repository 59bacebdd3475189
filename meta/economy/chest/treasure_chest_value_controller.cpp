#include "meta/economy/chest/treasure_chest_value_controller.h"

#include <algorithm>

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
    ReadLimits();
    CheckCurrentValue(Reason::TreasureChestNewMaxValue);
  }));
  if (menus) {
    Disposable.Add(menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
      if (!loaded) return;
      if (state.IsOpening(::Transitions::MenuType::ShopMenu) || state.IsOpening(::Transitions::MenuType::InGameMenu)) {
        CheckCurrentValue(Reason::TreasureChestMaxValueExceeded);
      }
    }));
  }
}

int32_t TreasureChestValueController::CurrentAmount() const { return values->CurrencyCurrentValue(CurrencyType::Safe).Value(); }

void TreasureChestValueController::CheckCurrentValue(Reason reason) {
  const int32_t balance = CurrentAmount();
  if (balance > maxValue) balances->TryTransaction(CurrencyType::Safe, reason, maxValue - balance);
}

int32_t TreasureChestValueController::CreditCollectedCoins(int32_t coins) {
  CheckCurrentValue(Reason::TreasureChestMaxValueExceeded);
  // In 64 bits: a stored content near the 32-bit limit must not wrap the room left.
  const int64_t room = static_cast<int64_t>(maxValue) - CurrentAmount();
  const auto credit = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(coins, room), 0, INT32_MAX));
  if (credit > 0) balances->TryTransaction(CurrencyType::Safe, Reason::EarnFromGameGrid, credit);
  return credit;
}

int32_t TreasureChestValueController::MoveContentToCoins() {
  CheckCurrentValue(Reason::TreasureChestMaxValueExceeded);
  const int32_t amount = CurrentAmount();
  if (amount <= 0) return 0;
  balances->TryTransaction(CurrencyType::Safe, Reason::SpendFromBuyingTreasureChestKey, -amount);
  balances->TryTransaction(CurrencyType::Coins, Reason::EarnFromOpeningTreasureChest, amount);
  return amount;
}

}  // namespace Lettora::Scripts::Runtime::TreasureChest
