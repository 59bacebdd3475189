/*
 * Keeps the balances in a map in memory and announces every change made to them. A transaction
 * either stores the new balance and then publishes an update, or publishes a bankruptcy and
 * changes nothing. The installer binds one shared instance, so readers see the balances that
 * writers change.
 */
#include "sample/features/currencies/currencies_stand_in.h"

#include <limits>
#include <stdexcept>

#include "shared/startup/startup_stand_ins.h"
#include "engine/di/container.h"

namespace SampleGame::Scripts::Currencies {

CurrenciesBalancesStandIn::CurrenciesBalancesStandIn()
    : types_{CurrencyType::Diamonds, CurrencyType::SkipAd, CurrencyType::PrestigePoints} {
  // Indexing creates the entry. No entry is added or removed later, so references handed out by
  // CurrencyCurrentValue stay valid as long as this object.
  for (CurrencyType type : types_) balances_[type];
}

const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrenciesBalancesStandIn::CurrencyCurrentValue(
    CurrencyType type) const {
  const auto it = balances_.find(type);
  if (it == balances_.end()) throw std::logic_error("[Currencies] no balance for currency " +
                                                    std::to_string(static_cast<int32_t>(type)));
  return it->second;
}

std::string CurrenciesBalancesStandIn::GetBalancePrefKey(CurrencyType type) const {
  return "currency_" + std::to_string(static_cast<int32_t>(type));
}

std::string CurrenciesBalancesStandIn::GetCurrencyName(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Diamonds:
      return "Diamonds";
    case CurrencyType::SkipAd:
      return "SkipAd";
    case CurrencyType::PrestigePoints:
      return "PrestigePoints";
  }
  throw std::out_of_range("type");
}

void CurrenciesBalancesStandIn::TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) {
  auto it = balances_.find(type);
  if (it == balances_.end()) throw std::out_of_range("type");
  // Summed in 64 bits so the range check sees the true result: 2147483647 plus 1 gives 2147483648
  // and is refused instead of overflowing.
  const int64_t next = static_cast<int64_t>(it->second.Value()) + amount;
  if (next < 0 || next > std::numeric_limits<int32_t>::max()) {
    bankruptcies_.OnNext(Bankruptcy{type});
    return;
  }
  // Stored before the update goes out, so an update observer that reads the balance finds the new
  // one. The forced notification also covers an amount of 0.
  it->second.SetValueAndForceNotify(static_cast<int32_t>(next));
  updates_.OnNext(Update{reason, type, amount, static_cast<int32_t>(next)});
}

void SampleCurrenciesStandInInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<CurrenciesBalancesStandIn>().AsSingle().NonLazy();
  ::Startup::BindCurrenciesStandIn(container);
}

}  // namespace SampleGame::Scripts::Currencies
