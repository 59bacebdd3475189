#include "foundations/controllers/binding_extensions.h"
#include "game/ingame/header/ingame_rewards_popup.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::InGame {

void InGameHeaderInstaller::InstallBindings(engine::di::Container& container) {
  using Common::BindingExtensions;
  BindingExtensions::BindController<InGameRewardsPopupAchievementsSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupMissionSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupLeaderboardPeriodRewardSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupUnlockSectionsController>(container);
  BindingExtensions::BindController<InGameRewardsPopupControllerV2>(container);
  container.BindInterfacesTo<InGameRewardsPopupRequests>().AsSingle();
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            Popups::PopupType::InGameRewards, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/InGameRewards/Root"))});
      })
      .AsSingle();
  BindingExtensions::BindController<InGameHeaderRewardsIconAndHomeButtonController>(container);
}

}  // namespace Lettora::Scripts::Runtime::InGame
