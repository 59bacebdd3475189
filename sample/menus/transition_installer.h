#pragma once
/// Binds the sample's display intents, level intents, quit signal and the
/// animator set-up. The first-launch level stream comes first: it must hear
/// the end of loading before the navigation bar's Home (which the home-screen
/// stream connects), so that its in-game request reaches the menu machine
/// first and the home-screen one is dropped mid-transition.
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/menus/animator_set_up.h"
#include "sample/menus/menu_intents.h"

namespace SampleGame::Scripts::Transitions::Installers {

template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData, class TLevelResultData>
class SampleGameTransitionInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    namespace S = Streams;
    B::BindStream<S::WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData, TCategoryConfigData>>(container);
    B::BindStream<S::WantToDisplaySplashMenuStream<TLevelConfigData>>(container);
    B::BindStream<S::WantToDisplayLevelMenuStream>(container);
    B::BindStream<S::WantToDisplayOptionMenuStream>(container);
    B::BindStream<S::WantToDisplayInGameMenuStream<TLevelConfigData>>(container);
    B::BindStream<S::WantToDisplayPauseMenuStream>(container);
    B::BindStream<S::WantToDisplayEndGameMenuStream<TLevelConfigData>>(container);
    B::BindStream<S::WantToDisplayAdvertisementMenuStream>(container);
    B::BindStream<S::WantToDisplayAchievementsMenuStream>(container);
    B::BindStream<S::WantToDisplayShopMenuStream>(container);
    B::BindStream<S::WantToDisplayQuizMenuStream>(container);
    B::BindStream<S::WantToDisplayThemeMenuStream>(container);
    B::BindStream<S::WantToDisplayDailyPuzzleMenuStream<TLevelConfigData>>(container);
    B::BindStream<S::WantToPlaySelectedLevelStream<TLevelConfigData>>(container);
    B::BindStream<S::WantToQuitApplicationStream>(container);
    B::BindStream<S::WantToRetryCurrentLevelStream<TLevelConfigData, TLevelSaveData>>(container);
    B::BindStream<S::WantToRetryLastCompletedLevelStream<TLevelConfigData, TLevelResultData>>(container);
    B::BindStream<S::WantToPlayNextLevelStream<TLevelConfigData, TLevelResultData>>(container);
    B::BindController<MenuStateSetUpAnimatorsController>(container);
  }
};

}  // namespace SampleGame::Scripts::Transitions::Installers
