#include "meta/economy/currencies/currencies_current_value_controller.h"

#include <limits>
#include <stdexcept>
#include <variant>

#include "engine/core/log.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/take.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Currencies {

namespace {
constexpr std::string_view kCurrentTag = "[CurrenciesCurrentValueController] ";

std::string Number(CurrencyType type) { return std::to_string(static_cast<int32_t>(type)); }

/// A stored balance; one of another type is damaged data, logged and read as 0.
int32_t StoredBalance(const engine::io::IPreferences& preferences, const std::string& key) {
  const auto found = preferences.Find(key);
  if (!found) return 0;
  if (const auto* value = std::get_if<int32_t>(&*found)) return *value;
  engine::core::Log::Error("[Startup] currencies: " + key + ": the stored balance is not a whole number; read as 0");
  return 0;
}
}  // namespace

namespace detail {
int32_t SaturatingAdd(int32_t a, int32_t b, std::string_view what) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) {
    engine::core::Log::Error(std::string(what) + ": the sum leaves the 32-bit range and is held at its bound");
    return sum > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(sum);
}
}  // namespace detail

CurrencyTypeCategory CurrencyTypeService::GetCurrencyCategory(CurrencyType currencyType) {
  const auto value = static_cast<int32_t>(currencyType);
  if (value < 1 || value > 10) throw std::out_of_range("currencyType");
  return currencyType == CurrencyType::PrestigePoints ? CurrencyTypeCategory::SoftCurrency
                                                      : CurrencyTypeCategory::HardCurrency;
}

CurrenciesCurrentValueController::CurrenciesCurrentValueController(
    std::shared_ptr<engine::io::IPreferences> preferences,
    std::shared_ptr<DefaultConfig::Runtime::IConfigValuesService> configValues,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<CurrenciesPlayerPrefKeys> keys,
    std::shared_ptr<Common::IObservable<Startup::CurrenciesInitializedInfo>> initialized,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
    std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards,
    std::shared_ptr<Common::IObservable<DailyPuzzle::DailyPuzzleEndGameReward>> dailyPuzzleRewards,
    std::shared_ptr<Common::IObservable<DailyReward::PremiumDailyRewardSpinConsumed>> premiumSpins,
    std::shared_ptr<GameCompletedStream> gameCompleted)
    : preferences(std::move(preferences)),
      configValues(std::move(configValues)),
      localizationManager(std::move(localizationManager)),
      keys(std::move(keys)),
      initialized(std::move(initialized)),
      scheduler(std::move(scheduler)),
      dailyRewards(std::move(dailyRewards)),
      dailyPuzzleRewards(std::move(dailyPuzzleRewards)),
      premiumSpins(std::move(premiumSpins)),
      gameCompleted(std::move(gameCompleted)) {}

void CurrenciesCurrentValueController::InitializeController() {
  Disposable.Add((initialized->AsObservable() | engine::rx::DelayFrame(1, *scheduler))
                     .Subscribe([this](const Startup::CurrenciesInitializedInfo&) { Load(); }));
  Disposable.Add(updates.Subscribe([this](const CurrencyUpdate& update) { Store(update); }));
  Disposable.Add(dailyRewards->Subscribe([this](const ::Rewardables::RewardablePtr& reward) {
    Credit(reward, CurrencyUpdateReason::EarnFromDailyReward);
  }));
  Disposable.Add(dailyPuzzleRewards->Subscribe([this](const DailyPuzzle::DailyPuzzleEndGameReward& gift) {
    Credit(gift.Reward, CurrencyUpdateReason::EarnFromDailyPuzzleReward);
  }));
  Disposable.Add(premiumSpins->Subscribe([this](const DailyReward::PremiumDailyRewardSpinConsumed& spin) {
    for (const auto& reward : spin.Rewards) Credit(reward, CurrencyUpdateReason::EarnFromPremiumDailyReward);
  }));
  Disposable.Add(gameCompleted->Subscribe([this](const GameCompletedStream::ValueType& result) {
    if (!result.CompletedLevel || result.CompletedLevel->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle) {
      return;
    }
    TryTransaction(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, result.Score);
  }));
}

void CurrenciesCurrentValueController::Init() {
  for (const CurrencyType type : currencyTypes) {
    balances[type] = std::make_unique<engine::rx::ReactiveProperty<int32_t>>(0);
    names[type] = localizationManager->Get("Currency" + Number(type) + "_Name");
  }
}

const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrenciesCurrentValueController::CurrencyCurrentValue(
    CurrencyType type) const {
  const auto found = balances.find(type);
  if (found == balances.end()) {
    throw std::logic_error("no balance of currency " + Number(type) + " (before Init, or not a currency)");
  }
  return *found->second;
}

std::string CurrenciesCurrentValueController::GetCurrencyName(CurrencyType type) const {
  const auto found = names.find(type);
  return found == names.end() ? std::string() : found->second;
}

engine::rx::ReactiveProperty<int32_t>* CurrenciesCurrentValueController::Balance(CurrencyType type,
                                                                                std::string_view action) {
  const auto found = balances.find(type);
  if (found == balances.end()) {
    engine::core::Log::Error(std::string(kCurrentTag) + std::string(action) + " of currency " + Number(type) +
                             " ignored: it has no balance");
    return nullptr;
  }
  if (!loaded) {
    engine::core::Log::Error(std::string(kCurrentTag) + std::string(action) + " of currency " + Number(type) +
                             " refused: the balances are not loaded yet");
    return nullptr;
  }
  return found->second.get();
}

void CurrenciesCurrentValueController::TryTransaction(CurrencyType type, CurrencyUpdateReason reason, int32_t amount) {
  auto* balance = Balance(type, "A transaction");
  if (!balance) return;
  const int64_t after = static_cast<int64_t>(balance->Value()) + amount;
  if (after < 0) {
    bankruptcies.OnNext(CurrencyBankruptcySignal{type});
    return;
  }
  updates.OnNext(CurrencyUpdate{reason, type, amount, detail::SaturatingAdd(balance->Value(), amount, kCurrentTag)});
}

void CurrenciesCurrentValueController::Credit(const ::Rewardables::RewardablePtr& reward, CurrencyUpdateReason reason) {
  const auto* currency = dynamic_cast<const Currency*>(reward.get());
  if (!currency) return;
  auto* balance = Balance(currency->GetCurrencyType(), "A credit");
  if (!balance) return;
  updates.OnNext(CurrencyUpdate{reason, currency->GetCurrencyType(), currency->Amount(),
                                detail::SaturatingAdd(balance->Value(), currency->Amount(), kCurrentTag)});
}

void CurrenciesCurrentValueController::Load() {
  if (loaded || balances.empty()) return;
  loaded = true;
  const std::string legacyKey(CurrenciesPlayerPrefKeys::OldSoftCurrency);
  for (const CurrencyType type : currencyTypes) {
    const std::string key = keys->GetCurrencyPlayerPrefKey(type);
    const bool coins = type == CurrencyType::Coins;
    if (preferences->HasKey(key)) {
      int32_t legacy = 0;
      if (coins && preferences->HasKey(legacyKey)) {
        legacy = StoredBalance(*preferences, legacyKey);
        preferences->DeleteKey(legacyKey);
      }
      const int32_t value = detail::SaturatingAdd(StoredBalance(*preferences, key), legacy, kCurrentTag);
      updates.OnNext(CurrencyUpdate{CurrencyUpdateReason::Loading, type, value, value});
    } else if (coins && preferences->HasKey(legacyKey)) {
      const int32_t legacy = StoredBalance(*preferences, legacyKey);
      preferences->DeleteKey(legacyKey);
      updates.OnNext(
          CurrencyUpdate{CurrencyUpdateReason::InitializeByTransferringFromOldPlayerPref, type, legacy, legacy});
    } else if (const std::string packKey = "Currency" + Number(type) + "WelcomePack";
               configValues->HasIntValue(packKey)) {
      const int32_t pack = configValues->GetIntValue(packKey);
      updates.OnNext(CurrencyUpdate{CurrencyUpdateReason::WelcomePack, type, pack, pack});
    } else {
      updates.OnNext(CurrencyUpdate{CurrencyUpdateReason::Initialize, type, 0, 0});
    }
  }
}

void CurrenciesCurrentValueController::Store(const CurrencyUpdate& update) {
  const auto found = balances.find(update.Type);
  if (found == balances.end()) return;
  const int32_t value = detail::SaturatingAdd(found->second->Value(), update.Amount, kCurrentTag);
  preferences->SetInt(keys->GetCurrencyPlayerPrefKey(update.Type), value);
  preferences->Save();
  found->second->SetValueAndForceNotify(value);
}

}  // namespace Lettora::Scripts::Runtime::Currencies
