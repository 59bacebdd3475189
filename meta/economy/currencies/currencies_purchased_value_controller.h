#pragma once
/// The purchased totals: per currency, the sum of every EarnFromPurchase
/// update, under "purchased_currency_<n>" (the legacy coin total
/// "user_purchased_soft_currency" merged once and deleted). Created by Init,
/// loaded one frame after the start-up answer; its writes reach storage with
/// the next flush, which every balance update makes. Sums saturate at the
/// 32-bit bounds with an error line. Main thread only. Written once for both
/// games (stored_balances.h).

#include "meta/economy/currencies/currencies_player_pref_keys.h"
#include "meta/economy/currencies/stored_balances.h"

namespace Lettora::Scripts::Runtime::Currencies {

using CurrenciesPurchasedValueController = ::Currencies::Runtime::Stored::PurchasedValuesControllerOf<GameCurrencyTable>;

/// The start-up answer of the balances, replayed to late subscribers.
using CurrenciesInitializedStream = ::Currencies::Runtime::Stored::CurrenciesInitializedStream;

/// The start-up step of the balances: on the chain's first request, Init of
/// the balances, then of the purchased totals, then the answer.
using CurrenciesInitilizationController = ::Currencies::Runtime::Stored::InitializationControllerOf<CurrencyType>;

}  // namespace Lettora::Scripts::Runtime::Currencies
