/*
 * Fills the container with what the home screen needs, in steps that can be installed together or
 * one by one. Controllers go through BindController, while objects that need something from the
 * scene or the asset loader are made by factory methods, which resolve it from the inject context.
 * The offer buttons have an installer of their own, run only by the full installation.
 */
#include "game/home/splash_menu_installer.h"

#include <memory>
#include <string>
#include <utility>

#include "shared/addressables/addressable_loader.h"
#include "engine/di/container.h"
#include "engine/io/asset_loader.h"
#include "engine/scene/scene_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/home/quit_popup_requests.h"
#include "game/home/splash_menu_button_looks.h"
#include "game/home/splash_menu_button_services_stand_in.h"
#include "game/home/splash_menu_leaderboard_button.h"
#include "game/home/splash_menu_offer_buttons.h"
#include "game/home/splash_menu_presentation_popups.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "game/home/splash_menu_controller.h"
#include "game/home/splash_menu_timelines_service.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

void SplashMenuInstaller::InstallBindings(engine::di::Container& container) {
  InstallMenu(container);
  InstallButtonLooks(container);
  InstallPresentationPopups(container);
  container.Install<SplashMenuOfferButtonsInstaller>();
}

void SplashMenuInstaller::InstallPresentationPopups(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<DailyPuzzlePresentationPopupController>(container);
  B::BindController<ProfilePresentationPopupController>(container);
  B::BindController<LeaderboardPresentationPopupController>(container);
  container.BindInterfacesTo<SplashMenuPresentationPopupRequests>().AsSingle();
  // The daily puzzle's view is one the presenter knows by its id.
  for (const auto& [kind, id] : {std::pair{Popups::PopupType::ProfilePresentation, "Popup/ProfilePresentation/Root"},
                                 std::pair{Popups::PopupType::LeaderboardPresentation, "Popup/LeaderboardPresentation/Root"}}) {
    // The factory runs after the loop has moved on, and kind and id refer to pairs that die with
    // the loop. It therefore captures copies, with the id held as an owning string.
    const Popups::PopupType shown = kind;
    const std::string rootId = id;
    // Both passes bind the same type without an id, so the two views are told apart by the popup
    // type that each carries. The root object is looked up inside the factory and has to be bound
    // under its id by the time the view is resolved.
    container.Bind<Popups::FeaturePopupView>()
        .FromMethod([shown, rootId](const engine::di::InjectContext& context) {
          return std::make_shared<Popups::FeaturePopupView>(
              Popups::FeaturePopupView{shown, context.Resolve<engine::scene::GameObject>(engine::di::BindingId(rootId))});
        })
        .AsSingle();
  }
}

void SplashMenuInstaller::InstallButtonLooks(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<SplashMenuPlayButtonService>(container);
  B::BindController<SplashMenuDailyButtonService>(container);
  B::BindController<SplashMenuProfileTutorialService>(container);
  B::BindController<SplashMenuProfileButtonService>(container);
  B::BindController<SplashMenuLeaderboardResultTutorialService>(container);
  B::BindController<SplashMenuLeaderboardButtonService>(container);
  B::BindController<SplashMenuLeaderboardPresentationService>(container);
}

void SplashMenuInstaller::InstallMenu(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  using SpriteLoader = Brovik::Common::Addressables::AddressableLoader<engine::scene::SpriteRef>;
  // The float argument is part of the bound type: whoever resolves the controller has to name the
  // same instantiation, and its save data stream is bound for float as well.
  B::BindController<SplashMenuController<float>>(container);
  // The id belongs to the key, so users have to resolve the loader with this exact string. NonLazy
  // has it built along with the container instead of at first use, so the scene manager and the
  // asset loader must be bound in time for that.
  container.Bind<SpriteLoader>()
      .WithId("SplashMenu/SpriteAddressableLoader")
      .FromMethod([](const engine::di::InjectContext& context) {
        auto& scenes = *context.Resolve<engine::scene::SceneManager>();
        // The asset loader is handed over dereferenced, not as a shared pointer, so its own
        // binding has to keep it alive for as long as sprites are loaded.
        return std::make_shared<SpriteLoader>(std::make_shared<Brovik::Common::Addressables::PackagedSprites>(
            *context.Resolve<engine::io::IAssetLoader>(), scenes.Sprites()));
      })
      .AsSingle()
      .NonLazy();
  B::BindController<SplashMenuTimelinesService>(container);
  B::BindController<SplashMenuLexicalIQContainerServiceStandIn>(container);
  B::BindController<SplashMenuDailyRewardButtonServiceStandIn>(container);
  container.BindInterfacesTo<ApplicationQuitPopupRequests>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
