#pragma once
/// Balances kept in the preferences, written once for both games over a
/// game's currency table: the balances, their purchased totals, their keys,
/// their start-up step and its answer.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Init (start-up step): every balance exists and reads 0           |
/// | N+1   | the load: one update per currency, in the table's order          |
/// | later | TryTransaction and the credits of the game's other features      |
///
/// The load, per currency (k its key, legacy "user_soft_currency" for the
/// table's legacy currency): k stored: Loading (stored + legacy, the legacy
/// key deleted); else legacy present: InitializeByTransferringFromOldPlayerPref;
/// else a configured "Currency<n>WelcomePack": WelcomePack; else Initialize 0.
/// Every update is written to k and the store saved by the balances' own
/// observer, which subscribed first, so the welcome pack is given once.
///
/// Guards: a transaction or credit before the load is refused with an error
/// line and writes nothing (the load would overwrite it); one of a currency
/// without a balance is ignored with an error line; a sum beyond the 32-bit
/// range saturates at the bound with an error line. Values read from storage
/// are used as read, negative ones included; a stored value of another type
/// is damaged data, logged and read as 0. Main thread only.
///
/// A game's table is a type holding `Type` and `Reason` (its enumerations),
/// `Types()` (its currencies in load order), `kLegacyCurrency` (the one the
/// legacy keys hold) and `kBalancesBeforeInit` (the balances exist, at 0,
/// from construction rather than from Init).

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/startup/startup_signals.h"

namespace Currencies::Runtime::Stored {

/// a + b, held at the 32-bit bounds; an error line names `what` when it is.
int32_t SaturatingAdd(int32_t a, int32_t b, std::string_view what);
/// A stored whole number; one of another type is damaged data, logged and read as 0.
int32_t StoredWholeNumber(const engine::io::IPreferences& preferences, const std::string& key);
/// The log lines of a legacy value added to (`added`) or moved into a currency's own key.
void LogLegacy(std::string_view what, bool added, int32_t legacy, int32_t currency);

/// One currency only is kept per game language.
template <class TType, TType kLocalized>
class LocalizedCurrencyOf final : public ICurrencyLocalizedService<TType> {
 public:
  using Interfaces = engine::di::Interfaces<ICurrencyLocalizedService<TType>>;
  bool IsCurrencyLocalized(TType type) const override { return type == kLocalized; }
};

/// The preference keys of balances and purchased totals; the language is
/// read at each call, so a key follows the language the game started in.
template <class TType>
class PlayerPrefKeysOf {
 public:
  static constexpr std::string_view currencyPlayerPrefPrefix = "currency_";
  static constexpr std::string_view purchasedCurrencyPlayerPrefPrefix = "purchased_currency_";
  static constexpr std::string_view OldSoftCurrency = "user_soft_currency";
  static constexpr std::string_view OldPurchasedSoftCurrency = "user_purchased_soft_currency";

  using Inject = engine::di::Deps<ICurrencyLocalizedService<TType>, ::Localization::ILocalizationManager>;
  PlayerPrefKeysOf(std::shared_ptr<ICurrencyLocalizedService<TType>> localizedService,
                   std::shared_ptr<::Localization::ILocalizationManager> localizationManager)
      : localizedService(std::move(localizedService)), localizationManager(std::move(localizationManager)) {}

  std::string GetCurrencyPlayerPrefKey(TType type) const { return Key(currencyPlayerPrefPrefix, type); }
  std::string GetPurchasedCurrencyPlayerPrefKey(TType type) const { return Key(purchasedCurrencyPlayerPrefPrefix, type); }

 private:
  std::string Key(std::string_view prefix, TType type) const {
    std::string key = std::string(prefix) + std::to_string(static_cast<int32_t>(type));
    if (localizedService->IsCurrencyLocalized(type)) key += "_" + localizationManager->GetLanguage();
    return key;
  }
  std::shared_ptr<ICurrencyLocalizedService<TType>> localizedService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
};

/// The start-up answer of the balances, replayed to late subscribers. Its
/// own object, so the balances (which wait for it) and the start-up step
/// (which needs the balances) do not need each other to be built.
class CurrenciesInitializedStream final : public virtual Common::IObservable<::Startup::CurrenciesInitializedInfo> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Startup::CurrenciesInitializedInfo>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Startup::CurrenciesInitializedInfo> observer) override {
    return answers.SubscribeObserver(std::move(observer));
  }
  void Publish() { answers.OnNext(::Startup::CurrenciesInitializedInfo{}); }

 private:
  engine::rx::ReplaySubject<::Startup::CurrenciesInitializedInfo> answers;
};

/// The balances. A game derives from it to add the credits of its own
/// features (`Credit`), subscribing them after `InitializeController` here.
template <class Table>
class CurrentValuesControllerOf : public Common::AbstractController,
                                  public ICurrenciesCurrentValueController<typename Table::Type>,
                                  public ICurrenciesBalanceController<typename Table::Type, typename Table::Reason>,
                                  public ICurrencyUpdateStream<typename Table::Type, typename Table::Reason>,
                                  public IBankruptcyNotification<typename Table::Type> {
 public:
  using Type = typename Table::Type;
  using Reason = typename Table::Reason;
  using Update = CurrencyUpdate<Type, Reason>;
  using Bankruptcy = CurrencyBankruptcySignal<Type>;
  using Keys = PlayerPrefKeysOf<Type>;
  using Interfaces = engine::di::Interfaces<ICurrenciesCurrentValueController<Type>, ICurrenciesBalanceController<Type, Reason>,
                                            ICurrencyUpdateStream<Type, Reason>, IBankruptcyNotification<Type>>;

  CurrentValuesControllerOf(std::shared_ptr<engine::io::IPreferences> preferences,
                            std::shared_ptr<DefaultConfig::Runtime::IConfigValuesService> configValues,
                            std::shared_ptr<::Localization::ILocalizationManager> localizationManager, std::shared_ptr<Keys> keys,
                            std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized,
                            std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : preferences(std::move(preferences)),
        configValues(std::move(configValues)),
        localizationManager(std::move(localizationManager)),
        keys(std::move(keys)),
        initialized(std::move(initialized)),
        scheduler(std::move(scheduler)) {
    if constexpr (Table::kBalancesBeforeInit) MakeBalances();
  }

  void Init() override {
    if constexpr (!Table::kBalancesBeforeInit) MakeBalances();
    for (const Type type : currencyTypes) names[type] = localizationManager->Get("Currency" + Number(type) + "_Name");
  }
  /// A logic error for a type without a balance (or before Init, where balances come with it).
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(Type type) const override {
    const auto found = balances.find(type);
    if (found == balances.end()) throw std::logic_error("no balance of currency " + Number(type) + " (before Init, or not a currency)");
    return *found->second;
  }
  const std::vector<Type>& CurrencyTypes() const override { return currencyTypes; }
  std::string GetBalancePrefKey(Type type) const override { return keys->GetCurrencyPlayerPrefKey(type); }
  /// Empty for a type without a name (before Init, or not a currency).
  std::string GetCurrencyName(Type type) const override {
    const auto found = names.find(type);
    return found == names.end() ? std::string() : found->second;
  }
  void TryTransaction(Type type, Reason reason, int32_t amount) override {
    auto* balance = Balance(type, "A transaction");
    if (!balance) return;
    if (static_cast<int64_t>(balance->Value()) + amount < 0) {
      bankruptcies.OnNext(Bankruptcy{type});
      return;
    }
    updates.OnNext(Update{reason, type, amount, SaturatingAdd(balance->Value(), amount, kTag)});
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Update> observer) override {
    return updates.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Bankruptcy> observer) override {
    return bankruptcies.SubscribeObserver(std::move(observer));
  }
  /// True once the stored balances are loaded.
  bool Loaded() const { return loaded; }

 protected:
  static constexpr std::string_view kTag = "[CurrenciesCurrentValueController] ";

  void InitializeController() override {
    // The store and the balance come first: every other observer sees the stored balance.
    Disposable.Add(updates.Subscribe([this](const Update& update) { Store(update); }));
    Disposable.Add((initialized->AsObservable() | engine::rx::DelayFrame(1, *scheduler))
                       .Subscribe([this](const ::Startup::CurrenciesInitializedInfo&) { Load(); }));
  }

  /// A credit of another feature: no refusal below 0.
  void Credit(Type type, Reason reason, int32_t amount) {
    auto* balance = Balance(type, "A credit");
    if (!balance) return;
    updates.OnNext(Update{reason, type, amount, SaturatingAdd(balance->Value(), amount, kTag)});
  }

 private:
  static std::string Number(Type type) { return std::to_string(static_cast<int32_t>(type)); }

  void MakeBalances() {
    for (const Type type : currencyTypes) balances[type] = std::make_unique<engine::rx::ReactiveProperty<int32_t>>(0);
  }

  /// The balance of `type`, or null with an error line naming `action`.
  engine::rx::ReactiveProperty<int32_t>* Balance(Type type, std::string_view action) {
    const auto found = balances.find(type);
    if (found == balances.end()) {
      engine::core::Log::Error(std::string(kTag) + std::string(action) + " of currency " + Number(type) + " ignored: it has no balance");
      return nullptr;
    }
    if (!loaded) {
      engine::core::Log::Error(std::string(kTag) + std::string(action) + " of currency " + Number(type) +
                               " refused: the balances are not loaded yet");
      return nullptr;
    }
    return found->second.get();
  }

  void Store(const Update& update) {
    const auto found = balances.find(update.Type);
    if (found == balances.end()) return;
    const int32_t value = SaturatingAdd(found->second->Value(), update.Amount, kTag);
    preferences->SetInt(keys->GetCurrencyPlayerPrefKey(update.Type), value);
    preferences->Save();
    found->second->SetValueAndForceNotify(value);
  }

  void Load() {
    if (loaded || balances.empty()) return;
    loaded = true;
    const std::string legacyKey(Keys::OldSoftCurrency);
    for (const Type type : currencyTypes) {
      const std::string key = keys->GetCurrencyPlayerPrefKey(type);
      const bool legacyCurrency = type == Table::kLegacyCurrency;
      if (preferences->HasKey(key)) {
        int32_t legacy = 0;
        if (legacyCurrency && preferences->HasKey(legacyKey)) {
          legacy = StoredWholeNumber(*preferences, legacyKey);
          LogLegacy("currency", true, legacy, static_cast<int32_t>(type));
          preferences->DeleteKey(legacyKey);
        }
        const int32_t value = SaturatingAdd(StoredWholeNumber(*preferences, key), legacy, kTag);
        updates.OnNext(Update{Reason::Loading, type, value, value});
      } else if (legacyCurrency && preferences->HasKey(legacyKey)) {
        const int32_t legacy = StoredWholeNumber(*preferences, legacyKey);
        LogLegacy("currency", false, legacy, static_cast<int32_t>(type));
        preferences->DeleteKey(legacyKey);
        updates.OnNext(Update{Reason::InitializeByTransferringFromOldPlayerPref, type, legacy, legacy});
      } else if (const std::string packKey = "Currency" + Number(type) + "WelcomePack"; configValues->HasIntValue(packKey)) {
        const int32_t pack = configValues->GetIntValue(packKey);
        updates.OnNext(Update{Reason::WelcomePack, type, pack, pack});
      } else {
        updates.OnNext(Update{Reason::Initialize, type, 0, 0});
      }
    }
  }

  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<DefaultConfig::Runtime::IConfigValuesService> configValues;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Keys> keys;
  std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;

  const std::vector<Type> currencyTypes = Table::Types();
  std::map<Type, std::unique_ptr<engine::rx::ReactiveProperty<int32_t>>> balances;
  std::map<Type, std::string> names;
  engine::rx::Subject<Update> updates;
  engine::rx::Subject<Bankruptcy> bankruptcies;
  bool loaded = false;
};

/// The purchased totals: per currency, the sum of every EarnFromPurchase
/// update, under "purchased_currency_<n>" (the legacy total
/// "user_purchased_soft_currency" merged once and deleted). Created by Init,
/// loaded one frame after the start-up answer; its writes reach storage with
/// the next save, which every balance update makes.
template <class Table>
class PurchasedValuesControllerOf final : public Common::AbstractController, public ICurrenciesPurchasedValues<typename Table::Type> {
 public:
  using Type = typename Table::Type;
  using Reason = typename Table::Reason;
  using Keys = PlayerPrefKeysOf<Type>;
  using Inject = engine::di::Deps<ICurrenciesCurrentValueController<Type>, ICurrencyUpdateStream<Type, Reason>,
                                  Common::IObservable<::Startup::CurrenciesInitializedInfo>, engine::rx::MainThreadScheduler, Keys,
                                  engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<ICurrenciesPurchasedValues<Type>>;

  PurchasedValuesControllerOf(std::shared_ptr<ICurrenciesCurrentValueController<Type>> currentValues,
                              std::shared_ptr<ICurrencyUpdateStream<Type, Reason>> updates,
                              std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized,
                              std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<Keys> keys,
                              std::shared_ptr<engine::io::IPreferences> preferences)
      : currentValues(std::move(currentValues)),
        updates(std::move(updates)),
        initialized(std::move(initialized)),
        scheduler(std::move(scheduler)),
        keys(std::move(keys)),
        preferences(std::move(preferences)) {}

  void Init() override {
    for (const Type type : currentValues->CurrencyTypes()) totals[type] = std::make_unique<engine::rx::ReactiveProperty<int32_t>>(0);
  }
  /// A logic error before Init or for a type outside the list.
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyPurchasedValue(Type type) const override {
    const auto found = totals.find(type);
    if (found == totals.end()) throw std::logic_error("no purchased total of currency " + std::to_string(static_cast<int32_t>(type)));
    return *found->second;
  }

 protected:
  void InitializeController() override {
    Disposable.Add((initialized->AsObservable() | engine::rx::DelayFrame(1, *scheduler))
                       .Subscribe([this](const ::Startup::CurrenciesInitializedInfo&) { Load(); }));
    Disposable.Add(updates->Subscribe([this](const CurrencyUpdate<Type, Reason>& update) {
      if (update.Reason != Reason::EarnFromPurchase) return;
      const auto found = totals.find(update.Type);
      if (found == totals.end()) return;
      Set(update.Type, SaturatingAdd(found->second->Value(), update.Amount, kTag));
    }));
  }

 private:
  static constexpr std::string_view kTag = "[CurrenciesPurchasedValueController] ";

  void Set(Type type, int32_t value) {
    preferences->SetInt(keys->GetPurchasedCurrencyPlayerPrefKey(type), value);
    totals.at(type)->SetValueAndForceNotify(value);
  }

  void Load() {
    if (loaded || totals.empty()) return;
    loaded = true;
    const std::string legacyKey(Keys::OldPurchasedSoftCurrency);
    for (const Type type : currentValues->CurrencyTypes()) {
      const std::string key = keys->GetPurchasedCurrencyPlayerPrefKey(type);
      const bool legacyCurrency = type == Table::kLegacyCurrency;
      if (preferences->HasKey(key)) {
        if (legacyCurrency && preferences->HasKey(legacyKey)) {
          const int32_t legacy = StoredWholeNumber(*preferences, legacyKey);
          LogLegacy("purchased currency", true, legacy, static_cast<int32_t>(type));
          preferences->DeleteKey(legacyKey);
          Set(type, SaturatingAdd(legacy, StoredWholeNumber(*preferences, key), kTag));
        } else {
          totals.at(type)->SetValueAndForceNotify(StoredWholeNumber(*preferences, key));
        }
      } else if (legacyCurrency && preferences->HasKey(legacyKey)) {
        const int32_t legacy = StoredWholeNumber(*preferences, legacyKey);
        LogLegacy("purchased currency", false, legacy, static_cast<int32_t>(type));
        preferences->DeleteKey(legacyKey);
        Set(type, legacy);
      } else {
        Set(type, 0);
      }
    }
  }

  std::shared_ptr<ICurrenciesCurrentValueController<Type>> currentValues;
  std::shared_ptr<ICurrencyUpdateStream<Type, Reason>> updates;
  std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<Keys> keys;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::map<Type, std::unique_ptr<engine::rx::ReactiveProperty<int32_t>>> totals;
  bool loaded = false;
};

/// The start-up step of the balances: on the chain's first request, Init of
/// the balances, then of the purchased totals, then the answer.
template <class TType>
class InitializationControllerOf final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::Startup::WantToInitializeCurrenciesInfo>, ICurrenciesCurrentValueController<TType>,
                                  ICurrenciesPurchasedValues<TType>, CurrenciesInitializedStream>;

  InitializationControllerOf(std::shared_ptr<Common::IObservable<::Startup::WantToInitializeCurrenciesInfo>> requests,
                             std::shared_ptr<ICurrenciesCurrentValueController<TType>> currentValues,
                             std::shared_ptr<ICurrenciesPurchasedValues<TType>> purchasedValues,
                             std::shared_ptr<CurrenciesInitializedStream> answers)
      : requests(std::move(requests)),
        currentValues(std::move(currentValues)),
        purchasedValues(std::move(purchasedValues)),
        answers(std::move(answers)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(requests->Subscribe([this](const ::Startup::WantToInitializeCurrenciesInfo&) {
      if (initialised) return;  // the balances are made once; a repeated request changes nothing
      initialised = true;
      // The chain waits for the answer without a time-out: it comes after a failed set-up too.
      try {
        currentValues->Init();
        purchasedValues->Init();
      } catch (const std::exception& error) {
        engine::core::Log::Error(std::string("[Startup] currencies: balances: ") + error.what());
      }
      answers->Publish();
    }));
  }

 private:
  std::shared_ptr<Common::IObservable<::Startup::WantToInitializeCurrenciesInfo>> requests;
  std::shared_ptr<ICurrenciesCurrentValueController<TType>> currentValues;
  std::shared_ptr<ICurrenciesPurchasedValues<TType>> purchasedValues;
  std::shared_ptr<CurrenciesInitializedStream> answers;
  bool initialised = false;
};

}  // namespace Currencies::Runtime::Stored
