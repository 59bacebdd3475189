#include "shared/startup/startup_stand_ins.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"

namespace Startup {

void BindCurrenciesStandIn(engine::di::Container& container) {
  Common::BindingExtensions::BindController<CurrenciesStandIn>(container);
}

void BindShopRemoteStandIn(engine::di::Container& container) {
  Common::BindingExtensions::BindController<ShopRemoteStandIn>(container);
}

void BindEndGameRewardsNoThemeStandIn(engine::di::Container& container) {
  Common::BindingExtensions::BindController<EndGameRewardsNoThemeStandIn>(container);
}

void StartupStandInsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<AdjustInitializationStandIn>(container);
  B::BindController<LettoraCustomUserPropertyStandIn>(container);
  B::BindController<CustomUserPropertyStandIn>(container);
  // Step 7 is answered by the consent flow's own installer.
  // Step 9 is answered by the balances' own installer.
  // Step 14 is answered by the reward bar's step table.
  // Step 15 is answered by the shop's catalogue.
  B::BindController<DailyRewardConfigurationStandIn>(container);
  B::BindController<PremiumDailyRewardConfigurationStandIn>(container);
  B::BindController<ThemeSaveStandIn>(container);
  B::BindController<EndGameRewardsThemesStandIn>(container);
  B::BindController<MissionsConfigurationStandIn>(container);
  B::BindController<AchievementsStandIn>(container);
  B::BindController<CollectionsLoadingStandIn>(container);
}

}  // namespace Startup
