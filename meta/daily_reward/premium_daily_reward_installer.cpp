/*
 * Registers the premium wheel's controllers, signals and popup requests in a dependency-injection
 * container, which builds them from their declared dependencies.
 */
#include "meta/daily_reward/premium_daily_reward_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/daily_reward/premium_daily_reward.h"
#include "meta/daily_reward/premium_wheel_open_close.h"
#include "meta/daily_reward/premium_wheel_popup.h"

namespace Lettora::Scripts::Runtime::DailyReward {

void GamePremiumDailyRewardInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  // Bound as itself as well as its interface, and single: the status controller takes the concrete
  // type while listeners take the interface, and both must reach the same subject.
  container.BindInterfacesAndSelfTo<PremiumDailyRewardSignals>().AsSingle();
  B::BindController<PremiumDailyRewardStatusController>(container);
  B::BindController<PremiumDailyRewardConfigurationController>(container);
  B::BindController<PremiumDailyRewardWheelPopupController>(container);
  B::BindController<PremiumDailyRewardRewardGenerator>(container);
  B::BindController<PremiumDailyRewardOpenClosePopupController>(container);
  container.BindInterfacesTo<PremiumDailyRewardPopupRequests>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
