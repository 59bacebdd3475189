#pragma once
/// The game screen's surroundings. Of its controllers only the last played
/// level, the in-game action totals, the bonus words popup, the footer, the
/// bonus-rack camera, the rewarded-ad button, the save rule and the end-of-level
/// menu are built; the star multiplier offer, the leaderboard button and the
/// buttons around the grid come with their own steps (one line each below).
///
/// Every feature that injects the last played level's property gets the one
/// held by the single LastPlayedLevelController: a sub-container resolves it
/// from the controller and the scene's container forwards to it.
#include <memory>

#include "boot/installers/installer_table.h"
#include "board/ads_button/ads_button_binding.h"
#include "board/last_played/last_played_level_controller.h"
#include "board/save/save_service.h"
#include "board/surroundings/board_surroundings.h"
#include "board/tracker/in_game_action_tracker_controller.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/end/end_game_installer.h"
#include "services/leaderboards/leaderboard_score_installer.h"

namespace Lettora::Scripts::Runtime::Root {

template <class TLevelConfigData, class TLevelSaveData, class TLevelResultData>
class GameInstaller final : public engine::di::Installer {
 public:
  using LastPlayed = engine::rx::IReadOnlyReactiveProperty<Proto::LastPlayedLevel<TLevelConfigData>>;
  using Controller = Proto::LastPlayedLevelController<TLevelConfigData, TLevelSaveData>;

  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<Controller>(container);
    // Lifetime totals of hint uses and bonus words, read from the board's streams and the balances.
    Common::BindingExtensions::BindController<Proto::InGameActionTrackerController>(container);
    // The footer put back when a level is left, and the bonus-rack camera switched with the menus and popups.
    Common::BindingExtensions::BindController<Proto::FooterElementsController>(container);
    Common::BindingExtensions::BindController<Proto::GameBonusRackCameraController>(container);
    // The button beside the hints offering coins for a rewarded ad; the ad layer hears its requests.
    container.BindInterfacesAndSelfTo<Proto::AdsButtonBinding>().AsSingle().NonLazy();
    // The end-of-level menu, and what stands in for its later steps and the features it asks.
    container.Install<EndGame::GameCompletedInstaller>();
    container.Install<EndGame::EndGameStandInsInstaller>();
    // The star gain the menu opens on, until the leaderboard feature brings its own installer.
    container.Install<Leaderboard::LeaderboardScorePostingInstaller>();
    container.Bind<::Transitions::ISaveService<float, float>>().To<Proto::SaveService>().AsSingle().NonLazy();
    Boot::BindHeldBy<LastPlayed>(container, &Controller::LastLevelPlayed);
  }
};

}  // namespace Lettora::Scripts::Runtime::Root
