/*
 * Turns a wanted currency balance into a signed change from the present one and books it as a
 * transaction, or does nothing when BalanceChangeTo returns false.
 */
#include "sample/services/debug_panel/debug_panel_feeders.h"

#include <cstdint>

#include "debug/panel/debug_feeders.h"

namespace SampleGame::Scripts::DebugPanel {

void DebugPanelCurrenciesController::SetCurrencyValue(CurrencyType currencyType, int32_t value) {
  int32_t change = 0;
  if (!Brovik::DebugPanel::BalanceChangeTo(GetCurrencyValue(currencyType), value, change)) return;
  balances_->TryTransaction(currencyType, Currencies::CurrencyUpdateReason::DebugPanel, change);
}

}  // namespace SampleGame::Scripts::DebugPanel
