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

void BindMissionsConfigurationStandIn(engine::di::Container& container) {
  Common::BindingExtensions::BindController<MissionsConfigurationStandIn>(container);
}

void BindAchievementsStandIn(engine::di::Container& container) {
  Common::BindingExtensions::BindController<AchievementsStandIn>(container);
}

void BindAttributionAndTaggingStandIns(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<AdjustInitializationStandIn>(container);
  B::BindController<LettoraCustomUserPropertyStandIn>(container);
  B::BindController<CustomUserPropertyStandIn>(container);
}

void BindPremiumWheelAndCollectionsStandIns(engine::di::Container& container) {
  Common::BindingExtensions::BindController<PremiumDailyRewardConfigurationStandIn>(container);
  Common::BindingExtensions::BindController<CollectionsLoadingStandIn>(container);
}

void StartupStandInsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // Steps 2, 4 and 5 are answered by the attribution and tagging installers.
  // Step 7 is answered by the consent flow's own installer.
  // Step 9 is answered by the balances' own installer.
  // Step 14 is answered by the reward bar's step table.
  // Step 15 is answered by the shop's catalogue.
  if (answerDailyRewardStep) B::BindController<DailyRewardConfigurationStandIn>(container);
  // Step 17 is answered by the premium wheel's configuration.
  if (answerThemeSteps) {
    B::BindController<ThemeSaveStandIn>(container);
    B::BindController<EndGameRewardsThemesStandIn>(container);
  }
  // Step 20 is answered by the missions' own configuration.
  // Step 21 is answered by the achievements' own controller.
  // Step 23 is answered by the collections' loading.
}

}  // namespace Startup
