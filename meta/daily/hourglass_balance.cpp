/*
 * Decides whether the timed mode is on and serves the hourglass balance on top of the currencies.
 * Reads go to the current-value service and changes go out as transactions, so no count is kept
 * here. The balance operations pass Guard first, which asks the switch and logs but does not stop
 * them.
 */
#include "meta/daily/hourglass_balance.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

bool UsingTimedDailyPuzzleController::IsUsingTimedDailyPuzzle() const {
  // A settled answer is returned without reading the configuration again.
  if (answer) return *answer;
  try {
    // If this read throws, answer stays empty and the next call tries again, unless the handler
    // settles it.
    answer = configValues->GetBoolValue(kEnabledKey);
    return *answer;
  } catch (const std::exception&) {
    // Not filled yet, or filled without the key: the values never change once filled, so the second is kept.
    if (configValues->HasIntValue(kFilledMarkKey)) answer = false;
    return false;
  }
}

HourglassValueController::HourglassValueController(std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                                                   std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions,
                                                   std::shared_ptr<IUsingTimedDailyPuzzle> timedMode)
    : balances(std::move(balances)), transactions(std::move(transactions)), timedMode(std::move(timedMode)) {}

void HourglassValueController::Guard() const {
  if (!timedMode->IsUsingTimedDailyPuzzle()) {
    engine::core::Log::Error("Calling function About Hourglass When Hourglass Feature is unactivated ");
  }
}

int32_t HourglassValueController::HourglassCurrentValue() const {
  Guard();
  return balances->CurrencyCurrentValue(Currencies::CurrencyType::Hourglass).Value();
}

bool HourglassValueController::IsHourGlassCurrentlyAvailable() const {
  Guard();
  return HourglassCurrentValue() > 0;
}

bool HourglassValueController::TrySpend1Hourglass() {
  Guard();
  // The infinite hourglass spares the count: with 3 left the balance stays 3 and the result is
  // false. False alone therefore does not tell an empty balance from an infinite hourglass.
  if (HourglassCurrentValue() < 1 || IsInfiniteHourglassCurrentlyAvailable()) return false;
  transactions->TryTransaction(Currencies::CurrencyType::Hourglass, Currencies::CurrencyUpdateReason::SpendForDailyPuzzle, -1);
  // TryTransaction returns nothing, so true means that a balance of at least 1 was read and the
  // request was sent.
  return true;
}

void HourglassValueController::Add1Hourglass(Currencies::CurrencyUpdateReason updateReason) {
  Guard();
  transactions->TryTransaction(Currencies::CurrencyType::Hourglass, updateReason, 1);
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
