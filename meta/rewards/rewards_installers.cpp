/*
 * Binds the reward controllers into the game's container. The first installer binds its two
 * controllers directly, while the second hides its controller in a sub-container and exposes two
 * contracts from it.
 */
#include "meta/rewards/rewards_installers.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/rewards/end_game_rewards_configuration.h"
#include "meta/rewards/rewardables_current_value_controller.h"

namespace Lettora::Scripts::Runtime::Rewardables {

void GameRewardableInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<RewardablesController>(container);
  Common::BindingExtensions::BindController<RewardablesCurrentValueController>(container);
}

}  // namespace Lettora::Scripts::Runtime::Rewardables

namespace Lettora::Scripts::Runtime::EndGame {

void EndGameRewardInstaller::InstallBindings(engine::di::Container& container) {
  using Controller = EndGameRewardsNoThemeConfigurationController;
  // Both bindings below share this one sub-container; with one each, the signal and the table
  // could come from different controllers.
  std::shared_ptr<engine::di::Container> sub = container.CreateSubContainer();
  Common::BindingExtensions::BindController<Controller>(*sub);
  // Named one by one: the lifecycle contracts stay the sub-container's, so the controller starts once.
  container.Bind<Common::IObservable<Startup::EndGameRewardsNoThemeInitializedInfo>>()
      .FromSubContainerResolve(sub)
      .AsSingle();
  // Bound under an id, unlike the signal, so a consumer has to ask for "EndGameRewards/NoThemes".
  container.Bind<IEndGameRewardsService>().WithId("EndGameRewards/NoThemes").FromSubContainerResolve(sub).AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::EndGame
