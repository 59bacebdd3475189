#pragma once
/// The game's currency table for the stored balances, which balance is kept
/// per game language, and the preference keys of the balances and purchased
/// totals.

#include <vector>

#include "meta/economy/currencies/stored_balances.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Currencies {

/// The game's currencies for the stored balances: the ten, in their order,
/// the legacy keys holding coins, and no balance before Init.
struct GameCurrencyTable {
  using Type = CurrencyType;
  using Reason = CurrencyUpdateReason;
  static const std::vector<CurrencyType>& Types() { return AllCurrencyTypes(); }
  static constexpr CurrencyType kLegacyCurrency = CurrencyType::Coins;
  static constexpr bool kBalancesBeforeInit = false;
};

/// Prestige points only are kept per game language.
using CurrencyLocalizedService = ::Currencies::Runtime::Stored::LocalizedCurrencyOf<CurrencyType, CurrencyType::PrestigePoints>;

/// The preference keys of balances and purchased totals.
using CurrenciesPlayerPrefKeys = ::Currencies::Runtime::Stored::PlayerPrefKeysOf<CurrencyType>;

}  // namespace Lettora::Scripts::Runtime::Currencies
