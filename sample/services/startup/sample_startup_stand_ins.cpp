/*
 * Binds into a container the answerers for the start-up steps whose flags are raised, and, through
 * a separate installer, the premium daily reward's service. A lowered flag binds nothing, which
 * leaves that step to another binding.
 */
#include "sample/services/startup/sample_startup_stand_ins.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/services/startup/premium_daily_reward_answer.h"

namespace SampleGame::Scripts::Startup {

void SampleStartupStandInsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  if (steps.attribution) B::BindController<::Startup::AdjustInitializationStandIn>(container);
  if (steps.analyticsTagging) B::BindController<::Startup::CustomUserPropertyStandIn>(container);
  if (steps.consent) B::BindController<GdprInitialisationStandIn>(container);
  if (steps.dailyReward) B::BindController<::Startup::DailyRewardConfigurationStandIn>(container);
  if (steps.collections) B::BindController<::Startup::CollectionsLoadingStandIn>(container);
}

// Has no flag to check: a scene chooses this service by installing it.
void PremiumDailyRewardInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<PremiumDailyRewardConfigurationService>(container);
}

}  // namespace SampleGame::Scripts::Startup
