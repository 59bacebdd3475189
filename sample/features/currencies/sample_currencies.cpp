#include "sample/features/currencies/sample_currencies.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/delay_frame.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/features/currencies/currency_display.h"

namespace SampleGame::Scripts::Currencies {

namespace {
constexpr std::string_view kTag = "[Currencies] ";

std::string Number(CurrencyType type) { return std::to_string(static_cast<int32_t>(type)); }

/// a + b, held at the 32-bit bounds with an error line.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) {
    engine::core::Log::Error(std::string(kTag) + "the sum leaves the 32-bit range and is held at its bound");
    return sum > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(sum);
}

/// A stored whole number; one of another type is damaged data, logged and read as 0.
int32_t Stored(const engine::io::IPreferences& preferences, const std::string& key) {
  const auto found = preferences.Find(key);
  if (!found) return 0;
  if (const auto* value = std::get_if<int32_t>(&*found)) return *value;
  engine::core::Log::Error(std::string(kTag) + key + ": the stored value is not a whole number; read as 0");
  return 0;
}
}  // namespace

const std::vector<CurrencyType>& AllCurrencyTypes() {
  static const std::vector<CurrencyType> kTypes{CurrencyType::Diamonds, CurrencyType::SkipAd, CurrencyType::PrestigePoints};
  return kTypes;
}

std::string CurrenciesPlayerPrefKeys::Key(std::string_view prefix, CurrencyType type) const {
  std::string key = std::string(prefix) + Number(type);
  if (localized->IsCurrencyLocalized(type)) key += "_" + texts->GetLanguage();
  return key;
}

CurrenciesCurrentValueController::CurrenciesCurrentValueController(Dependencies deps) : deps(std::move(deps)) {
  for (const CurrencyType type : AllCurrencyTypes()) balances.try_emplace(type, 0);
}

void CurrenciesCurrentValueController::InitializeController() {
  // The store and the balance come first: every other observer sees the stored balance.
  Disposable.Add(updates.Subscribe([this](const Update& update) { Apply(update); }));
  Disposable.Add((deps.initialized->AsObservable() | engine::rx::DelayFrame(1, *deps.scheduler))
                     .Subscribe([this](const ::Startup::CurrenciesInitializedInfo&) { Load(); }));
  if (deps.dailyRewards) {
    Disposable.Add(deps.dailyRewards->Subscribe([this](const ::Rewardables::RewardablePtr& reward) {
      if (const auto* currency = dynamic_cast<const Currency*>(reward.get()))
        Credit(currency->GetCurrencyType(), CurrencyUpdateReason::EarnFromDailyReward, currency->Amount());
    }));
  }
  if (deps.missions) {
    Disposable.Add(deps.missions->Subscribe([this](const ::Missions::Signals::MissionCollectedSignal<MissionData>& collected) {
      if (collected.Mission) Credit(CurrencyType::Diamonds, CurrencyUpdateReason::EarnFromMission, collected.Mission->RewardAmount());
    }));
  }
}

void CurrenciesCurrentValueController::Init() {
  for (const CurrencyType type : AllCurrencyTypes()) names[type] = deps.texts->Get("Currency" + Number(type) + "_Name");
}

const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrenciesCurrentValueController::CurrencyCurrentValue(CurrencyType type) const {
  const auto found = balances.find(type);
  if (found == balances.end()) throw std::logic_error("no balance of currency " + Number(type));
  return found->second;
}

std::string CurrenciesCurrentValueController::GetCurrencyName(CurrencyType type) const {
  const auto found = names.find(type);
  if (found == names.end()) throw std::logic_error("no name of currency " + Number(type) + " (before Init, or not a currency)");
  return found->second;
}

engine::rx::ReactiveProperty<int32_t>* CurrenciesCurrentValueController::Balance(CurrencyType type, std::string_view action) {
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
  return &found->second;
}

void CurrenciesCurrentValueController::TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) {
  auto* balance = Balance(type, "A transaction");
  if (!balance) return;
  if (static_cast<int64_t>(balance->Value()) + amount < 0) {
    bankruptcies.OnNext(Bankruptcy{type});
    return;
  }
  updates.OnNext(Update{reason, type, amount, SaturatingAdd(balance->Value(), amount)});
}

void CurrenciesCurrentValueController::Credit(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) {
  auto* balance = Balance(type, "A credit");
  if (!balance) return;
  updates.OnNext(Update{reason, type, amount, SaturatingAdd(balance->Value(), amount)});
}

void CurrenciesCurrentValueController::Apply(const Update& update) {
  auto found = balances.find(update.Type);
  if (found == balances.end()) return;
  const int32_t value = SaturatingAdd(found->second.Value(), update.Amount);
  deps.preferences->SetInt(deps.keys->GetCurrencyPlayerPrefKey(update.Type), value);
  deps.preferences->Save();
  found->second.SetValueAndForceNotify(value);
}

void CurrenciesCurrentValueController::Load() {
  if (loaded) return;
  loaded = true;
  auto& preferences = *deps.preferences;
  const std::string legacyKey(CurrenciesPlayerPrefKeys::OldSoftCurrency);
  for (const CurrencyType type : AllCurrencyTypes()) {
    const std::string key = deps.keys->GetCurrencyPlayerPrefKey(type);
    const bool diamonds = type == CurrencyType::Diamonds;
    if (preferences.HasKey(key)) {
      int32_t legacy = 0;
      if (diamonds && preferences.HasKey(legacyKey)) {
        legacy = Stored(preferences, legacyKey);
        engine::core::Log::Info("Adding from old player pref currency " + std::to_string(legacy) + " " + Number(type) +
                                ". We will now delete the old player pref !");
        preferences.DeleteKey(legacyKey);
      }
      const int32_t value = SaturatingAdd(Stored(preferences, key), legacy);
      updates.OnNext(Update{CurrencyUpdateReason::Loading, type, value, value});
    } else if (diamonds && preferences.HasKey(legacyKey)) {
      const int32_t legacy = Stored(preferences, legacyKey);
      engine::core::Log::Info("Transferring from old player pref currency " + std::to_string(legacy) + " " + Number(type) +
                              ". We will now delete the old player pref !");
      preferences.DeleteKey(legacyKey);
      updates.OnNext(Update{CurrencyUpdateReason::InitializeByTransferringFromOldPlayerPref, type, legacy, legacy});
    } else if (const std::string pack = "Currency" + Number(type) + "WelcomePack"; deps.configValues->HasIntValue(pack)) {
      const int32_t value = deps.configValues->GetIntValue(pack);
      updates.OnNext(Update{CurrencyUpdateReason::WelcomePack, type, value, value});
    } else {
      updates.OnNext(Update{CurrencyUpdateReason::Initialize, type, 0, 0});
    }
  }
}

void CurrenciesPurchasedValueController::InitializeController() {
  Disposable.Add((initialized->AsObservable() | engine::rx::DelayFrame(1, *scheduler))
                     .Subscribe([this](const ::Startup::CurrenciesInitializedInfo&) { Load(); }));
  Disposable.Add(updates->Subscribe([this](const Update& update) {
    if (update.Reason != CurrencyUpdateReason::EarnFromPurchase) return;
    const auto found = totals.find(update.Type);
    if (found != totals.end()) Set(update.Type, SaturatingAdd(found->second.Value(), update.Amount));
  }));
}

void CurrenciesPurchasedValueController::Init() {
  for (const CurrencyType type : balances->CurrencyTypes()) totals.try_emplace(type, 0);
}

const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrenciesPurchasedValueController::CurrencyPurchasedValue(CurrencyType type) const {
  const auto found = totals.find(type);
  if (found == totals.end()) throw std::logic_error("no purchased total of currency " + Number(type));
  return found->second;
}

void CurrenciesPurchasedValueController::Set(CurrencyType type, int32_t value) {
  preferences->SetInt(keys->GetPurchasedCurrencyPlayerPrefKey(type), value);
  totals.at(type).SetValueAndForceNotify(value);
}

void CurrenciesPurchasedValueController::Load() {
  if (loaded || totals.empty()) return;
  loaded = true;
  const std::string legacyKey(CurrenciesPlayerPrefKeys::OldPurchasedSoftCurrency);
  for (const CurrencyType type : balances->CurrencyTypes()) {
    const std::string key = keys->GetPurchasedCurrencyPlayerPrefKey(type);
    const bool diamonds = type == CurrencyType::Diamonds;
    if (preferences->HasKey(key)) {
      if (diamonds && preferences->HasKey(legacyKey)) {
        const int32_t legacy = Stored(*preferences, legacyKey);
        engine::core::Log::Info("Adding from old player pref purchased currency " + std::to_string(legacy) + " " + Number(type) +
                                ". We will now delete the old player pref !");
        preferences->DeleteKey(legacyKey);
        Set(type, SaturatingAdd(legacy, Stored(*preferences, key)));
      } else {
        totals.at(type).SetValueAndForceNotify(Stored(*preferences, key));
      }
    } else if (diamonds && preferences->HasKey(legacyKey)) {
      const int32_t legacy = Stored(*preferences, legacyKey);
      engine::core::Log::Info("Transferring from old player pref purchased currency " + std::to_string(legacy) + " " + Number(type) +
                              ". We will now delete the old player pref !");
      preferences->DeleteKey(legacyKey);
      Set(type, legacy);
    } else {
      Set(type, 0);
    }
  }
}

void CurrenciesInitilizationController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const ::Startup::WantToInitializeCurrenciesInfo&) {
    if (initialised) return;  // the balances are made once
    initialised = true;
    // The chain waits without a time-out: it is answered after a failed set-up too.
    try {
      balances->Init();
      purchased->Init();
    } catch (const std::exception& error) {
      engine::core::Log::Error(std::string("[Startup] currencies: ") + error.what());
    }
    answers->Publish();
  }));
}

Common::Optional<::Rewardables::RewardablePtr> CurrencyFactory::Get(int32_t type, std::string_view jsonObject) {
  if (type != 1) return {};
  try {
    const auto json = nlohmann::json::parse(jsonObject);
    const auto currency = static_cast<CurrencyType>(json.at("ct").get<int32_t>());
    return Common::Optionals::Of<::Rewardables::RewardablePtr>(std::make_shared<Currency>(currency, json.at("ca").get<int32_t>()));
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("CurrencyRewardable json is corrupted and got exception : ") + error.what());
    return {};
  }
}

Common::Optional<std::string> CurrencyFactory::GetRewardName(const ::Rewardables::IRewardable& rewardable) {
  const auto* currency = dynamic_cast<const Currency*>(&rewardable);
  if (!currency) return {};
  return Common::Optionals::Of(balances->GetCurrencyName(currency->GetCurrencyType()));
}

void CurrenciesGameInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  container.BindInterfacesTo<CurrencyLocalizedService>().AsSingle();
  container.Bind<CurrenciesPlayerPrefKeys>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<CurrenciesInitializedStream>().AsSingle();
  B::BindController<CurrenciesCurrentValueController>(container);
  B::BindController<CurrenciesInitilizationController>(container);
  B::BindController<CurrenciesPurchasedValueController>(container);
  B::BindController<CurrenciesRewardableController>(container);
  B::BindController<CurrenciesAnalyticController>(container);
  B::BindController<CurrencyAnimationController>(container);
  B::BindController<SplashMenuSpendCurrencyButtonController>(container);
}

}  // namespace SampleGame::Scripts::Currencies
