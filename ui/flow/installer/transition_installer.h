#pragma once
/// Puts the transition library into the scene's container: the level-flow
/// streams, the canvas and camera visibility, the menus' animation roots, the
/// quit controller, the menu state machine and the back key, in that order,
/// each one instance created at once.
///
/// What the game binds for these to resolve: the fourteen "want to display"
/// streams and the extra interstitial, the seven play intents, the end-of-level
/// trigger and the game service, the burger menu's state, the quit signal and
/// the quitter, the keyboard, the player save streams, the game configuration,
/// the advert layer and the connectivity service, and the scene objects by id.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "ui/flow/installer/back_and_quit.h"
#include "ui/flow/levelflow/level_flow_streams.h"
#include "ui/flow/transitions/current_menu_state_controller.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "ui/flow/transitions/menu_canvas_and_cameras_visibility_controller.h"

namespace Transitions {

template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class TransitionInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindStream<CurrentLevelStream<TLevelConfigData, TLevelSaveData>>(container);
    B::BindStream<GameCompletedStream<TLevelConfigData, TLevelResultData>>(container);
    B::BindStream<WantToGoToInGameFromSplashMenuStream<TLevelConfigData, TCategoryConfigData>>(container);
    B::BindStream<WantToResumeInGameStream<TLevelConfigData, TLevelSaveData>>(container);
    B::BindStream<LoadGameLevelStream<TLevelConfigData, TLevelSaveData>>(container);
    B::BindStream<NewLevelCompletedStream<TLevelConfigData, TLevelResultData, TLevelSaveData>>(container);
    B::BindController<MenuCanvasAndCamerasVisibilityController>(container);
    B::BindController<DailyPuzzleMenuAnimationRootController>(container);
    B::BindController<QuizMenuAnimationRootController>(container);
    B::BindController<ThemeMenuAnimationRootController>(container);
    B::BindController<LoadingMenuAnimationRootController>(container);
    B::BindController<SplashMenuAnimationRootController>(container);
    B::BindController<LevelMenuAnimationRootController>(container);
    B::BindController<OptionMenuAnimationRootController>(container);
    B::BindController<InGameMenuAnimationRootController>(container);
    B::BindController<PauseMenuAnimationRootController>(container);
    B::BindController<EndGameMenuAnimationRootController>(container);
    B::BindController<AdvertisementMenuAnimationRootController>(container);
    B::BindController<QuitApplicationController>(container);
    B::BindController<ShopMenuAnimationRootController>(container);
    B::BindController<LeaderboardMenuAnimationRootController>(container);
    B::BindController<ProfileMenuAnimationRootController>(container);
    // The machine's want-to-show signal is its own object, bound before the
    // machine: the advert layer listens to it while the machine listens to
    // the advert layer.
    container.BindInterfacesAndSelfTo<WantToShowInterstitialStream>().AsSingle();
    B::BindController<CurrentMenuStateController>(container);
    B::BindStream<WantToBackStream>(container);
  }
};

}  // namespace Transitions
