/*
 * Registers what the menu needs in the container and turns period results into balance
 * transactions. Most services are bound by type and built by the container, while the prestige
 * points and the model are built by factory methods that gather their parts by hand. Single
 * instances matter here: the model and the prestige points work on the same last-seen season.
 */
#pragma once
/// The leaderboard menu over the facade: its server view, the period and
/// season services, the last season seen, the grant of period results to the
/// balances (coins and prestige points, reason EarnFromLeaderboard), the
/// model and the menu's controller; the season's reward steps (loaded at once)
/// and its prestige points.
/// The game binds the display-name function (`LeaderboardDisplayNameFunc`),
/// the currency rewards (`ILeaderboardCurrencyRewards`) and the facade
/// before, and may bind the avatar collection (`ILeaderboardAvatarFragments`)
/// and the step rewards' animations.

#include <memory>

#include "engine/core/clocks.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "services/leaderboards/leaderboard_menu_controller.h"
#include "services/leaderboards/leaderboard_menu_model.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

// Pays out a period result as up to two separate transactions, one per currency. An amount of zero
// or less is skipped, so 50 coins with 0 prestige points make a single transaction. The class does
// not remember what it has paid: calling Grant twice with one result requests the amounts twice.
class CurrencyLeaderboardPeriodRewardGrant final : public ILeaderboardPeriodRewardGrant {
 public:
  using Inject = engine::di::Deps<Currencies::ICurrenciesBalanceController>;
  using Interfaces = engine::di::Interfaces<ILeaderboardPeriodRewardGrant>;
  explicit CurrencyLeaderboardPeriodRewardGrant(std::shared_ptr<Currencies::ICurrenciesBalanceController> balances)
      : balances(std::move(balances)) {}
  void Grant(const PendingPeriodRewards& reward) override {
    using Currencies::CurrencyType;
    using Currencies::CurrencyUpdateReason;
    if (reward.Coins > 0) balances->TryTransaction(CurrencyType::Coins, CurrencyUpdateReason::EarnFromLeaderboard, reward.Coins);
    if (reward.PrestigePoints > 0)
      balances->TryTransaction(CurrencyType::PrestigePoints, CurrencyUpdateReason::EarnFromLeaderboard, reward.PrestigePoints);
  }

 private:
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
};

class LeaderboardMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    container.BindInterfacesTo<ClientBundleLeaderboardMenuServer>().AsSingle();
    container.Bind<LeaderboardPeriodService>().AsSingle();
    container.Bind<LeaderboardSeasonService>().AsSingle();
    container.Bind<LeaderboardLastSeenSeasonService>().AsSingle();
    container.BindInterfacesTo<CurrencyLeaderboardPeriodRewardGrant>().AsSingle();
    Common::BindingExtensions::BindController<LeaderboardConfigurationsController>(container);
    // One instance, so the model that receives it below and others that resolve it share the same
    // gauge.
    container.Bind<LeaderboardPrestigePoints>()
        .FromMethod([](const engine::di::InjectContext& c) {
          std::shared_ptr<engine::core::IRandom> random = c.TryResolve<engine::core::IRandom>();
          // A bound random source wins, which lets a game or a test choose the sequence. Otherwise
          // the clock gives the seed: the mask keeps the low 31 bits, so the cast to a signed
          // 32-bit value cannot turn negative. For example, 4294967301 milliseconds gives 5.
          if (!random)
            random = std::make_shared<engine::core::DefaultRandom>(
                static_cast<int32_t>(c.Resolve<engine::core::Clocks>()->UtcNowMs() & INT32_MAX));
          // The parts are given by position and must follow the order of the struct's fields. The
          // avatar collection is looked up with TryResolve, as a game may leave it unbound; the
          // others are required. The lambda holds the random source by shared pointer and so keeps
          // it alive as long as the function itself.
          return std::make_shared<LeaderboardPrestigePoints>(LeaderboardPrestigePoints::Parts{
              c.Resolve<LeaderboardConfigurationsController>(), c.Resolve<Currencies::ICurrenciesBalanceController>(),
              c.Resolve<Currencies::ICurrenciesCurrentValueController>(),
              c.Resolve<::DefaultConfig::Runtime::IConfigValuesService>(), c.Resolve<LeaderboardLastSeenSeasonService>(),
              c.Resolve<ILeaderboardCurrencyRewards>(), c.TryResolve<ILeaderboardAvatarFragments>(), [random](int32_t below) { return random->Next(below); }});
        })
        .AsSingle();
    container.Bind<LeaderboardMenuModel>()
        .FromMethod([](const engine::di::InjectContext& c) {
          // The display-name function is bound as an object behind a pointer and is dereferenced
          // here, so the game must have bound it before the model is first resolved.
          return std::make_shared<LeaderboardMenuModel>(LeaderboardMenuModel::Parts{
              c.Resolve<ILeaderboardMenuServer>(), c.Resolve<LeaderboardPeriodService>(),
              c.Resolve<LeaderboardSeasonService>(), c.Resolve<LeaderboardLastSeenSeasonService>(),
              c.Resolve<ILeaderboardPeriodRewardGrant>(), c.Resolve<engine::core::Clocks>(),
              *c.Resolve<LeaderboardDisplayNameFunc>(), c.Resolve<LeaderboardPrestigePoints>()});
        })
        .AsSingle();
    container.BindInterfacesAndSelfTo<GameServices::Leaderboard::LeaderboardNoSeasonPopupRequests>().AsSingle();
    Common::BindingExtensions::BindStream<GameServices::Leaderboard::WantToShowLeaderboardNoSeasonPopupStream>(container);
    Common::BindingExtensions::BindController<LeaderboardMenuController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
