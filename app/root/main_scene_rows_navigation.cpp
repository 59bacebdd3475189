#include "app/navigation/leave_level_stream.h"
#include "app/navigation/lettora_transition_installer.h"
#include "app/root/main_scene_rows.h"
#include "engine/sdk/performance_monitoring.h"
#include "game/ingame/header/ingame_rewards_popup.h"
#include "meta/progress/achievements/achievements_controller.h"
#include "shared/levels/level_config_data.h"
#include "platform/net/internet_available_controller.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

void NavigationIntents(Container& c, M) {
  c.Install<Transitions::LettoraTransitionInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>>();
}
void InGameMenu(Container& c, M) {
  c.Install<InGame::InGameMenuInstaller<Levels::LevelConfigData>>();
  // The header and its popup read the achievements' state, which their controller owns.
  c.Bind<Achievements::AchievementsBook>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto controller = context.Resolve<Achievements::AchievementsController>();
        return std::shared_ptr<Achievements::AchievementsBook>(controller, &controller->Book());
      })
      .AsSingle();
  c.Install<InGame::InGameHeaderInstaller>();
  // The board holds still while the header's gift tip shows.
  c.Rebind<InGame::IInGameRewardsTutorialController>()
      .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<InGame::IInGameRewardsTutorialController> {
        return context.Resolve<InGame::InGameHeaderRewardsIconAndHomeButtonController>();
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
