/*
 * Registers the currency classes with the dependency container. The first installer binds the
 * controllers and services; the second binds classes for the three reward streams that
 * CurrenciesCurrentValueController takes in its constructor.
 */
#include "meta/economy/currencies/currencies_game_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/daily/daily_puzzle_reward_stand_in.h"
#include "meta/economy/currencies/currencies_current_value_controller.h"
#include "meta/economy/currencies/currencies_purchased_value_controller.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/economy/currencies/soft_currency_max_gauge.h"
#include "meta/rewards/wheel_reward_streams_stand_in.h"

namespace Lettora::Scripts::Runtime::Currencies {

void CurrenciesGameInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // NonLazy builds the keys with the container instead of at the first request.
  container.Bind<CurrenciesPlayerPrefKeys>().AsSingle().NonLazy();
  // Bound by its own class as well as its interfaces, so both lead to the same instance.
  container.BindInterfacesAndSelfTo<CurrenciesInitializedStream>().AsSingle();
  B::BindController<CurrenciesCurrentValueController>(container);
  B::BindController<CurrenciesInitilizationController>(container);
  B::BindController<CurrenciesPurchasedValueController>(container);
  B::BindController<CurrenciesRewardableController>(container);
  container.BindInterfacesTo<CurrencyLocalizedService>().AsSingle();
  container.Bind<SoftCurrencyMaxGaugeService>().AsSingle();
}

void CurrenciesStandInsInstaller::InstallBindings(engine::di::Container& container) {
  // Bound by interface only, so these three classes cannot be requested by their own type through
  // these bindings.
  container.BindInterfacesTo<DailyReward::NoSingleDailyRewardConsumedStream>().AsSingle();
  container.BindInterfacesTo<DailyReward::NoPremiumDailyRewardSpinConsumedStream>().AsSingle();
  container.BindInterfacesTo<DailyPuzzle::NoDailyPuzzleEndGameRewardStream>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Currencies
