/*
 * Sums purchases into one total per currency, held in reactive properties and backed by the
 * preferences, and runs the start-up step that makes the balances and these totals. A request runs
 * both Init calls and publishes the answer, and the stored totals are read one frame later.
 * Purchases then go through Set, which writes storage and notifies watchers together.
 */
#include "meta/economy/currencies/currencies_purchased_value_controller.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/delay_frame.h"
#include "meta/economy/currencies/currencies_current_value_controller.h"

namespace Lettora::Scripts::Runtime::Currencies {

namespace {
constexpr std::string_view kPurchasedTag = "[CurrenciesPurchasedValueController] ";
}  // namespace

void CurrenciesPurchasedValueController::InitializeController() {
  Disposable.Add((initialized->AsObservable() | engine::rx::DelayFrame(1, *scheduler))
                     .Subscribe([this](const Startup::CurrenciesInitializedInfo&) { Load(); }));
  Disposable.Add(updates->Subscribe([this](const CurrencyUpdate& update) {
    if (update.Reason != CurrencyUpdateReason::EarnFromPurchase) return;
    const auto found = totals.find(update.Type);
    // A purchase that arrives before Init finds no total and is dropped silently.
    if (found == totals.end()) return;
    Set(update.Type, detail::SaturatingAdd(found->second->Value(), update.Amount, kPurchasedTag));
  }));
}

void CurrenciesPurchasedValueController::Init() {
  for (const CurrencyType type : currentValues->CurrencyTypes()) {
    totals[type] = std::make_unique<engine::rx::ReactiveProperty<int32_t>>(0);
  }
}

const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrenciesPurchasedValueController::CurrencyPurchasedValue(
    CurrencyType type) const {
  const auto found = totals.find(type);
  if (found == totals.end()) {
    throw std::logic_error("no purchased total of currency " + std::to_string(static_cast<int32_t>(type)));
  }
  return *found->second;
}

// Storage is written before watchers are told, so a watcher that reads the key back sees the new
// total. The notification is forced, so an unchanged total is announced too.
void CurrenciesPurchasedValueController::Set(CurrencyType type, int32_t value) {
  preferences->SetInt(keys->GetPurchasedCurrencyPlayerPrefKey(type), value);
  totals.at(type)->SetValueAndForceNotify(value);
}

void CurrenciesPurchasedValueController::Load() {
  // Empty totals mean Init did not run, so loaded stays false and the stored keys are left as they
  // are.
  if (loaded || totals.empty()) return;
  loaded = true;
  const std::string legacyKey(CurrenciesPlayerPrefKeys::OldPurchasedSoftCurrency);
  for (const CurrencyType type : currentValues->CurrencyTypes()) {
    const std::string key = keys->GetPurchasedCurrencyPlayerPrefKey(type);
    const bool coins = type == CurrencyType::Coins;
    if (preferences->HasKey(key)) {
      // Both coin keys exist: a legacy 500 and a stored 200 become 700. Deleting the legacy key
      // keeps the next start from adding the 500 again.
      if (coins && preferences->HasKey(legacyKey)) {
        const int32_t legacy = preferences->GetInt(legacyKey);
        preferences->DeleteKey(legacyKey);
        Set(type, detail::SaturatingAdd(legacy, preferences->GetInt(key), kPurchasedTag));
      } else {
        totals.at(type)->SetValueAndForceNotify(preferences->GetInt(key));
      }
    } else if (coins && preferences->HasKey(legacyKey)) {
      const int32_t legacy = preferences->GetInt(legacyKey);
      preferences->DeleteKey(legacyKey);
      Set(type, legacy);
    } else {
      Set(type, 0);
    }
  }
}

void CurrenciesInitilizationController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const Startup::WantToInitializeCurrenciesInfo&) {
    if (initialised) return;  // the balances are made once; a repeated request changes nothing
    initialised = true;
    // The chain waits for the answer without a time-out: it comes after a failed set-up too.
    try {
      // If the balances' Init throws, the totals' Init is skipped and the later Load returns at
      // its empty check.
      currentValues->Init();
      purchasedValues->Init();
    } catch (const std::exception& error) {
      engine::core::Log::Error(std::string("[Startup] currencies: balances: ") + error.what());
    }
    answers->Publish();
  }));
}

}  // namespace Lettora::Scripts::Runtime::Currencies
