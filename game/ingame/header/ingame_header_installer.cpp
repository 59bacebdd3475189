/*
 * Registers the header with the container: the rewards popup's sections, the icon and home button,
 * the ad tip, and the mission popups. Controllers go through BindController, request sources are
 * bound to their interfaces, and four popup kinds also get a view record tying the kind to its
 * root object. The scene must bind those root ids, since the views look them up when resolved.
 */
#include "foundations/controllers/binding_extensions.h"
#include "game/ingame/header/ingame_rewards_popup.h"
#include "game/ingame/header/next_quiz_section.h"
#include "game/ingame/header/rewarded_ad_tip.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::InGame {

// Adds one more FeaturePopupView binding per call, so the container ends up with several of the
// same type, told apart by their kind.
void BindView(engine::di::Container& container, Popups::PopupType kind, std::string rootId) {
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([kind, rootId](const engine::di::InjectContext& context) {
        // Runs when the view is resolved, after BindView has returned, which is why the kind and
        // the id are captured by value.
        return std::make_shared<Popups::FeaturePopupView>(
            Popups::FeaturePopupView{kind, context.Resolve<engine::scene::GameObject>(engine::di::BindingId(rootId))});
      })
      .AsSingle();
}

void InGameHeaderInstaller::InstallBindings(engine::di::Container& container) {
  using Common::BindingExtensions;
  BindingExtensions::BindController<InGameRewardsPopupAchievementsSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupMissionSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupLeaderboardPeriodRewardSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupUnlockSectionsController>(container);
  BindingExtensions::BindController<InGameRewardsPopupNextGoalSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupNextQuizSectionController>(container);
  BindingExtensions::BindController<InGameRewardsPopupControllerV2>(container);
  // Bound by its interfaces, so popup requests can be collected without naming this class.
  container.BindInterfacesTo<InGameRewardsPopupRequests>().AsSingle();
  BindView(container, Popups::PopupType::InGameRewards, "Popup/InGameRewards/Root");
  BindingExtensions::BindController<InGameHeaderRewardsIconAndHomeButtonController>(container);
  BindingExtensions::BindController<InGameRewardedAdTutorialController>(container);

  BindingExtensions::BindController<DailyMissionPresentationPopupController>(container);
  BindingExtensions::BindController<DailyMissionRewardCollectionPopupController>(container);
  BindingExtensions::BindController<DailyMissionCurrentStatePopupController>(container);
  BindingExtensions::BindController<MissionIncrementAnimationController>(container);
  container.BindInterfacesTo<MissionPopupRequests>().AsSingle();
  // The kind and the id must agree: the record pairs them as given, with no check between the two.
  BindView(container, Popups::PopupType::DailyMissionPresentation, "Popup/DailyMissionPresentation/Root");
  BindView(container, Popups::PopupType::DailyMissionRewardCollection, "Popup/DailyMissionRewardCollection/Root");
  BindView(container, Popups::PopupType::DailyMissionCurrentState, "Popup/DailyMissionCurrentState/Root");
}

}  // namespace Lettora::Scripts::Runtime::InGame
