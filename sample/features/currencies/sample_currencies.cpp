/*
 * Feeds two reward sources into the stored balances, turns reward text into Currency values and
 * binds the feature's controllers. The load and the storage sit in the base
 * CurrentValuesControllerOf; the subscriptions added here end in its Credit. CurrencyFactory goes
 * from a kind and a JSON text to a reward, and asks the balances only for a currency's name.
 */
#include "sample/features/currencies/sample_currencies.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/delay_frame.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/features/currencies/currency_display.h"

namespace SampleGame::Scripts::Currencies {

const std::vector<CurrencyType>& AllCurrencyTypes() {
  // SampleCurrencyTable hands this list to the stored balances, so its order is also the order of
  // the first updates.
  static const std::vector<CurrencyType> kTypes{CurrencyType::Diamonds, CurrencyType::SkipAd, CurrencyType::PrestigePoints};
  return kTypes;
}

CurrenciesCurrentValueController::CurrenciesCurrentValueController(Dependencies deps)
    : CurrentValuesControllerOf(std::move(deps.preferences), std::move(deps.configValues), std::move(deps.texts), std::move(deps.keys),
                                std::move(deps.initialized), std::move(deps.scheduler)),
      dailyRewards(std::move(deps.dailyRewards)),
      missions(std::move(deps.missions)) {}

void CurrenciesCurrentValueController::InitializeController() {
  CurrentValuesControllerOf::InitializeController();
  // Both sources are optional, and a missing one skips only its own subscription.
  if (dailyRewards) {
    Disposable.Add(dailyRewards->Subscribe([this](const ::Rewardables::RewardablePtr& reward) {
      // The cast gives null for an empty reward and for other reward classes, and both pass
      // without a credit.
      if (const auto* currency = dynamic_cast<const Currency*>(reward.get()))
        Credit(currency->GetCurrencyType(), CurrencyUpdateReason::EarnFromDailyReward, currency->Amount());
    }));
  }
  if (missions) {
    Disposable.Add(missions->Subscribe([this](const ::Missions::Signals::MissionCollectedSignal<MissionData>& collected) {
      // Missions pay in Diamonds only, and a signal without a mission credits nothing.
      if (collected.Mission) Credit(CurrencyType::Diamonds, CurrencyUpdateReason::EarnFromMission, collected.Mission->RewardAmount());
    }));
  }
}

Common::Optional<::Rewardables::RewardablePtr> CurrencyFactory::Get(int32_t type, std::string_view jsonObject) {
  if (type != 1) return {};
  // A missing or mistyped field throws just as broken text does, so one catch turns each of them
  // into an error line and an empty result. The text {"ct":1,"ca":500} gives 500 Diamonds.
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
  // A reward of another class gets an empty result, not an error.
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
