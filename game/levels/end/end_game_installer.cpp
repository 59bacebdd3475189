/*
 * Fills the dependency container for the end-of-level menu: one installer binds the controller and
 * the objects it works with, the other binds features by the interfaces they serve. The bindings
 * marked AsSingle give one shared instance, so their consumers work on the same state. The reward
 * draw is built by a factory function, because its random generator is made on the spot instead of
 * being resolved.
 */
#include "game/levels/end/end_game_installer.h"

#include <random>

#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/end/ad_free_offer_stand_in.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/end/end_game_tips.h"
#include "game/levels/end/end_game_tutorials.h"
#include "game/levels/end/game_completed_controller.h"
#include "game/levels/end/end_game_bar_steps.h"
#include "game/levels/end/end_game_progress_bars.h"
#include "game/levels/end/rewarded_video_readiness.h"
#include "game/levels/end/star_multiplier.h"
#include "game/levels/end/star_multiplier_neighbours_stand_in.h"
#include "meta/economy/end_game_offers_stand_in.h"

namespace Lettora::Scripts::Runtime::EndGame {

void GameCompletedInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<GameCompletedMenuElements>().AsSingle();
  container.Bind<GameCompletedSteps>().AsSingle();
  container.Bind<GameCompletedNeighbours>().AsSingle();
  container.Bind<EndGameBarsElements>().AsSingle();
  container.Bind<EndGameBarsNeighbours>().AsSingle();
  // One shared instance matters here: it remembers which gains were granted, and a second one
  // would not know of a gain paid through the first.
  container.Bind<EndGameBarSteps>().AsSingle();
  // The reward draw has a generator of its own, seeded once.
  container.Bind<EndGameRewardChoice>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // IStarThemesUnlocks must be bound by the time this factory runs. random_device yields an
        // unsigned value, and the cast turns those above 2147483647 into negative seeds.
        return std::make_shared<EndGameRewardChoice>(
            context.Resolve<IStarThemesUnlocks>(),
            std::make_shared<engine::core::DefaultRandom>(static_cast<int32_t>(std::random_device{}())));
      })
      .AsSingle();
  Common::BindingExtensions::BindController<GameCompletedController>(container);
}

void EndGameStandInsInstaller::InstallBindings(engine::di::Container& container) {
  // Bound by interface, so consumers need not name these classes and a row can be replaced without
  // touching them.
  container.BindInterfacesTo<EndGameProgressBars>().AsSingle();
  container.BindInterfacesTo<EndGameTips>().AsSingle();
  container.BindInterfacesTo<EndGameTutorials>().AsSingle();
  container.BindInterfacesTo<AdLayerRewardedVideoReadiness>().AsSingle();
  container.BindInterfacesTo<AdFreeTipNeverDue>().AsSingle();
  container.BindInterfacesTo<EndGameStarMultiplier>().AsSingle();
  container.BindInterfacesTo<NoAdFreeBoosterRunning>().AsSingle();
  container.BindInterfacesTo<Shop::NoEndGameOffersDue>().AsSingle();
  container.BindInterfacesTo<AdFreeOfferClosesUnbought>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::EndGame
