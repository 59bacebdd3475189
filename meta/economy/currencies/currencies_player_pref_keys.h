#pragma once
/// Which balance is kept per game language, and the preference keys of the
/// balances and purchased totals.

#include "meta/economy/currencies/stored_balances.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Currencies {

/// Prestige points only are kept per game language.
using CurrencyLocalizedService = ::Currencies::Runtime::Stored::LocalizedCurrencyOf<CurrencyType, CurrencyType::PrestigePoints>;

/// The preference keys of balances and purchased totals.
using CurrenciesPlayerPrefKeys = ::Currencies::Runtime::Stored::PlayerPrefKeysOf<CurrencyType>;

}  // namespace Lettora::Scripts::Runtime::Currencies
