/*
 * Turns rewards and wins from other features into balance changes. Four streams are subscribed at
 * initialisation: three carry rewards, which CreditReward filters down to currencies, and the
 * fourth carries finished games, whose score becomes stars. A separate service sorts currency
 * types into soft and hard.
 */
#include "meta/economy/currencies/currencies_current_value_controller.h"

#include <stdexcept>

#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Currencies {

CurrencyTypeCategory CurrencyTypeService::GetCurrencyCategory(CurrencyType currencyType) {
  const auto value = static_cast<int32_t>(currencyType);
  // Types 1 to 10 are accepted; 0 or 11 throws before a category is chosen.
  if (value < 1 || value > 10) throw std::out_of_range("currencyType");
  return currencyType == CurrencyType::PrestigePoints ? CurrencyTypeCategory::SoftCurrency
                                                      : CurrencyTypeCategory::HardCurrency;
}

// The first six arguments go to the base class; the four streams after them are kept here for
// InitializeController.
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
    : CurrentValuesControllerOf(std::move(preferences), std::move(configValues), std::move(localizationManager), std::move(keys),
                                std::move(initialized), std::move(scheduler)),
      dailyRewards(std::move(dailyRewards)),
      dailyPuzzleRewards(std::move(dailyPuzzleRewards)),
      premiumSpins(std::move(premiumSpins)),
      gameCompleted(std::move(gameCompleted)) {}

void CurrenciesCurrentValueController::InitializeController() {
  // Base initialisation runs before any credit can arrive through the streams below.
  CurrentValuesControllerOf::InitializeController();
  Disposable.Add(dailyRewards->Subscribe([this](const ::Rewardables::RewardablePtr& reward) {
    CreditReward(reward, CurrencyUpdateReason::EarnFromDailyReward);
  }));
  Disposable.Add(dailyPuzzleRewards->Subscribe([this](const DailyPuzzle::DailyPuzzleEndGameReward& gift) {
    CreditReward(gift.Reward, CurrencyUpdateReason::EarnFromDailyPuzzleReward);
  }));
  Disposable.Add(premiumSpins->Subscribe([this](const DailyReward::PremiumDailyRewardSpinConsumed& spin) {
    // One spin can carry several rewards, and each currency among them is its own credit.
    for (const auto& reward : spin.Rewards) CreditReward(reward, CurrencyUpdateReason::EarnFromPremiumDailyReward);
  }));
  Disposable.Add(gameCompleted->Subscribe([this](const GameCompletedStream::ValueType& result) {
    // The null test must come first because the level is dereferenced next. A daily puzzle earns
    // no stars here; its gift arrives through its own stream.
    if (!result.CompletedLevel || result.CompletedLevel->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle) {
      return;
    }
    TryTransaction(CurrencyType::Stars, CurrencyUpdateReason::EndGameStars, result.Score);
  }));
}

void CurrenciesCurrentValueController::CreditReward(const ::Rewardables::RewardablePtr& reward, CurrencyUpdateReason reason) {
  // The cast gives null for an empty pointer as well as for a reward of another kind, so both are
  // skipped silently.
  const auto* currency = dynamic_cast<const Currency*>(reward.get());
  if (currency) Credit(currency->GetCurrencyType(), reason, currency->Amount());
}

}  // namespace Lettora::Scripts::Runtime::Currencies
