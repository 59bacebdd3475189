#pragma once
/// The balances' contracts, generic over a game's currency and reason types:
/// one balance change (`CurrencyUpdate`), a refused transaction
/// (`CurrencyBankruptcySignal`), the read side, the write side, the update
/// and bankruptcy streams, and the preference keys of balances and
/// purchased totals.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rx/reactive_property.h"
#include "foundations/streams/observable_contract.h"

namespace Currencies::Runtime {

/// One balance change: the reason, the currency, the change and the balance after it.
template <class TCurrencyType, class TUpdateReason>
struct CurrencyUpdate {
  TUpdateReason Reason{};
  TCurrencyType Type{};
  int32_t Amount = 0;
  int32_t FinalAmount = 0;
  bool operator==(const CurrencyUpdate&) const = default;
};

/// The currency of a refused transaction.
template <class TCurrencyType>
struct CurrencyBankruptcySignal {
  TCurrencyType CurrencyType{};
  bool operator==(const CurrencyBankruptcySignal&) const = default;
};

/// The read side of the balances.
template <class TCurrencyType>
class ICurrenciesCurrentValueController {
 public:
  virtual ~ICurrenciesCurrentValueController() = default;
  /// Creates the balances, each reading 0; called once by the start-up step.
  virtual void Init() = 0;
  /// The balance; notifies on every stored update, also when unchanged.
  /// A logic error before Init or for a type outside the list.
  virtual const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(TCurrencyType type) const = 0;
  virtual const std::vector<TCurrencyType>& CurrencyTypes() const = 0;
  virtual std::string GetBalancePrefKey(TCurrencyType type) const = 0;
  /// The localised name read at Init.
  virtual std::string GetCurrencyName(TCurrencyType type) const = 0;
};

/// The write side: the one way a balance changes.
template <class TCurrencyType, class TUpdateReason>
class ICurrenciesBalanceController {
 public:
  virtual ~ICurrenciesBalanceController() = default;
  /// Adds `amount` (negative to spend). Refused, with only a bankruptcy
  /// signal, when the balance would fall below 0.
  virtual void TryTransaction(TCurrencyType type, TUpdateReason reason, int32_t amount) = 0;
};

/// Every change of every balance, the start-up load included.
template <class TCurrencyType, class TUpdateReason>
class ICurrencyUpdateStream : public virtual Common::IObservable<CurrencyUpdate<TCurrencyType, TUpdateReason>> {};

/// Every refused transaction.
template <class TCurrencyType>
class IBankruptcyNotification : public virtual Common::IObservable<CurrencyBankruptcySignal<TCurrencyType>> {};

/// Whether a currency's balance is kept per game language.
template <class TCurrencyType>
class ICurrencyLocalizedService {
 public:
  virtual ~ICurrencyLocalizedService() = default;
  virtual bool IsCurrencyLocalized(TCurrencyType type) const = 0;
};

/// The purchased totals: per currency, everything the player received through purchases.
template <class TCurrencyType>
class ICurrenciesPurchasedValues {
 public:
  virtual ~ICurrenciesPurchasedValues() = default;
  virtual void Init() = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyPurchasedValue(TCurrencyType type) const = 0;
};

}  // namespace Currencies::Runtime
