#include "sample/services/debug_panel/debug_panel_feeders.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace SampleGame::Scripts::DebugPanel {

void DebugPanelCurrenciesController::SetCurrencyValue(CurrencyType currencyType, int32_t value) {
  const int64_t target = std::max(0, value);
  const int64_t change = target - GetCurrencyValue(currencyType);
  // A stored balance far below 0 is more than one transaction can mend.
  if (change > std::numeric_limits<int32_t>::max()) {
    engine::core::Log::Error("[DebugPanel] cannot set currency " + std::to_string(static_cast<int32_t>(currencyType)) +
                             " to " + std::to_string(target) + " in one transaction");
    return;
  }
  balances_->TryTransaction(currencyType, Currencies::CurrencyUpdateReason::DebugPanel, static_cast<int32_t>(change));
}

}  // namespace SampleGame::Scripts::DebugPanel
