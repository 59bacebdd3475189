/*
 * Wires the profile menu together: the services it rests on, the first-time tutorial, the
 * controllers and the name popup's view. The tutorial is given its two visible steps as callables,
 * one that asks for a name through a shared subject and a popup controller, and one that plays the
 * reward animation. This leaves it free of any direct tie to the menu's controllers.
 */
#include "meta/profile/profile_menu_installer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/io/preferences.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/collections/avatar_list.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "meta/profile/profile_installer.h"
#include "meta/profile/profile_menu_controller.h"
#include "meta/profile/profile_name_popup.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Profile {

void ProfileMenuInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  using NameRequests = engine::rx::Subject<WantToShowProfileUserNamePopup>;
  container.Install<ProfileServicesInstaller>();
  container.Install<Brovik::Multi::Collections::AvatarListInstaller>();
  // Bound as a ready instance so that everyone who resolves it gets the same subject. With
  // separate ones, a name request would not reach a listener on another.
  container.Bind<NameRequests>().FromInstance(std::make_shared<NameRequests>());
  container.Bind<ProfileSetNameThenWelcomePackTutorialService>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto animations = context.Resolve<Animations::IAnimationRewardsController>();
        // Hands back the animation's own task, so the tutorial can wait until the pack has been
        // shown and can cancel it through the token. The captured pointer keeps the animation
        // controller alive as long as this callable.
        auto showPack = [animations](std::vector<std::string> pictures, engine::tasks::CancellationToken token) {
          return animations->WaitForRewardAnimation(
              Animations::AnimationRewardConfig(Animations::AnimationSource::Profile,
                                                Animations::Entities::AnimationType::AvatarCommonMultiple, std::move(pictures)),
              std::move(token));
        };
        return std::make_shared<ProfileSetNameThenWelcomePackTutorialService>(
            context.Resolve<engine::io::IPreferences>(), context.Resolve<Brovik::Multi::Collections::AvatarFragmentDrawService>(),
            context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>(),
            MakeNameStep(context.Resolve<NameRequests>(), context.Resolve<::Popups::IPopupController<Popups::PopupType>>()),
            std::move(showPack));
      })
      .AsSingle()
      .NonLazy();
  B::BindController<ProfileMenuController>(container);
  // Its requests come from the menu controller bound above, which lists the error popup's
  // observable among its interfaces.
  B::BindController<ProfilePopupErrorController>(container);
  B::BindController<ProfileUserNameTutorialPopupController>(container);
  B::BindController<ProfilePictureButtonsController>(container);
  container.BindInterfacesTo<ProfilePopupRequests>().AsSingle();
  container.BindInterfacesTo<ProfilePopupHides>().AsSingle();
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // Pairs the popup type with its root object, found by binding id. This binding is not
        // marked NonLazy, unlike the tutorial's, so the object is looked up when the view is first
        // resolved.
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            Popups::PopupType::ProfileUserNameTutorial,
            context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/ProfileUserName/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Profile
