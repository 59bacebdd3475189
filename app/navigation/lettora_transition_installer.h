#pragma once
/// Puts the game's navigation into the scene's container: the nineteen
/// streams that turn the features' signals into the menu state machine's
/// display requests, the play intents, the shop trigger and the quit signal,
/// in this order, each bound to its contracts, one instance created at once.
/// Installed before the start-up chain's and the transition library's
/// installers.

#include "app/navigation/in_game_streams.h"
#include "app/navigation/other_menu_streams.h"
#include "app/navigation/splash_menu_streams.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/levels/level_config_data.h"

namespace Lettora::Scripts::Runtime::Transitions {

template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData, class TLevelResultData>
class LettoraTransitionInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

// Defined out of the class so that the game's own instantiation below, made once in the navigation
// library, is not made again in every file that installs it: it binds nineteen stream classes whose
// pipelines are the costliest code of those files to compile.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData, class TLevelResultData>
void LettoraTransitionInstaller<TLevelConfigData, TCategoryConfigData, TLevelSaveData, TLevelResultData>::InstallBindings(
    engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindStream<WantToDisplayDailyPuzzleMenuStream<TLevelConfigData>>(container);
  B::BindStream<WantToDisplayQuizMenuStream>(container);
  B::BindStream<WantToDisplayThemeMenuStream>(container);
  B::BindStream<WantToDisplaySplashMenuStream>(container);
  B::BindStream<WantToDisplayLevelMenuStream>(container);
  B::BindStream<WantToDisplayOptionMenuStream>(container);
  B::BindStream<WantToDisplayInGameMenuStream<TLevelConfigData, TLevelSaveData>>(container);
  B::BindStream<WantToDisplayPauseMenuStream>(container);
  B::BindStream<WantToDisplayEndGameMenuStream<TLevelConfigData>>(container);
  B::BindStream<WantToDisplayAdvertisementMenuStream>(container);
  B::BindStream<WantToDisplayAchievementsMenuStream>(container);
  B::BindStream<WantToDisplayShopMenuStream>(container);
  B::BindStream<WantToPlaySelectedLevelStream<TLevelConfigData, TLevelSaveData>>(container);
  B::BindStream<WantToQuitApplicationStream>(container);
  B::BindStream<TriggerDisplayShopMenuStream<TLevelConfigData>>(container);
  B::BindStream<WantToRetryCurrentLevelStream<TLevelConfigData, TLevelSaveData>>(container);
  B::BindStream<WantToRetryLastCompletedLevelStream<TLevelConfigData>>(container);
  B::BindStream<WantToPlayNextLevelStream>(container);
  B::BindStream<WantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<TLevelConfigData, TCategoryConfigData>>(
      container);
}

extern template class LettoraTransitionInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>;

}  // namespace Lettora::Scripts::Runtime::Transitions
