/*
 * Builds currency rewards from their JSON, looks up their names, and registers the factory that
 * does both. The controller gives the factory its balances before adding it to the registry,
 * because names are looked up through them.
 */
#include "meta/economy/currencies/currency_rewardable.h"

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Currencies {

Common::Optional<::Rewardables::RewardablePtr> CurrencyFactory::Get(int32_t type, std::string_view jsonObject) {
  if (type != static_cast<int32_t>(::Rewardables::RewardableType::Currency)) return {};
  try {
    const CurrencyJson parsed = CurrencyJson::FromJson(jsonObject);
    return Common::Optionals::Of<::Rewardables::RewardablePtr>(
        std::make_shared<Currency>(static_cast<CurrencyType>(parsed.Type), parsed.Amount));
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("Error parsing Currency rewardable: ") + error.what());
    return {};
  }
}

Common::Optional<std::string> CurrencyFactory::GetRewardName(const ::Rewardables::IRewardable& rewardable) {
  if (rewardable.GetRewardType() != static_cast<int32_t>(::Rewardables::RewardableType::Currency)) return {};
  const auto* currency = dynamic_cast<const Currency*>(&rewardable);
  // The type number does not prove the class, so another rewardable that reports the currency type
  // gets no name. Neither does a real one while the factory has no balances.
  if (!currency || !CurrenciesCurrentValueController) return {};
  return Common::Optionals::Of(CurrenciesCurrentValueController->GetCurrencyName(currency->GetCurrencyType()));
}

void CurrenciesRewardableController::InitializeController() {
  auto factory = std::make_shared<CurrencyFactory>();
  factory->CurrenciesCurrentValueController = currentValues;
  rewardables->AddFactory(std::move(factory));
}

}  // namespace Lettora::Scripts::Runtime::Currencies
