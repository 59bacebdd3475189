#pragma once
/// The game screen's surroundings, in their binding order: the end-of-level
/// menu (with what stands in for its later steps and the features it asks), the
/// daily missions it shows and the achievements, and its leaderboard button; the last played level; the buttons around the grid
/// (hints, rewarded ad), the bonus-rack camera and the footer; the save rule.
/// The star multiplier offer comes with its own step. The in-game action
/// totals and the star gain the end-of-level menu opens on are bound here
/// until their features bring their own installers.
///
/// Every feature that injects the last played level's property gets the one
/// held by the single LastPlayedLevelController: a sub-container resolves it
/// from the controller and the scene's container forwards to it.
#include <memory>

#include "boot/installers/installer_table.h"
#include "board/ads_button/ads_button_binding.h"
#include "board/last_played/last_played_level_controller.h"
#include "board/parts/board_parts.h"
#include "board/save/save_service.h"
#include "board/surroundings/board_surroundings.h"
#include "board/tracker/in_game_action_tracker_controller.h"
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/end/end_game_installer.h"
#include "game/levels/end/leaderboard_button_controller.h"
#include "meta/progress/achievements/achievements_installer.h"
#include "meta/progress/missions/missions_installer.h"
#include "services/leaderboards/leaderboard_score_installer.h"

namespace Lettora::Scripts::Runtime::Root {

template <class TLevelConfigData, class TLevelSaveData, class TLevelResultData>
class GameInstaller final : public engine::di::Installer {
 public:
  using LastPlayed = engine::rx::IReadOnlyReactiveProperty<Proto::LastPlayedLevel<TLevelConfigData>>;
  using Controller = Proto::LastPlayedLevelController<TLevelConfigData, TLevelSaveData>;

  void InstallBindings(engine::di::Container& container) override {
    container.Install<EndGame::GameCompletedInstaller>();
    container.Install<EndGame::EndGameStandInsInstaller>();
    container.Install<Missions::MissionsV2Installer>();
    container.Install<Achievements::AchievementsInstaller>();
    Common::BindingExtensions::BindController<EndGame::GameCompletedLeaderboardButtonController>(container);
    Common::BindingExtensions::BindController<Controller>(container);
    // Lifetime totals of hint uses and bonus words, read from the board's streams and the balances.
    Common::BindingExtensions::BindController<Proto::InGameActionTrackerController>(container);
    // The hint buttons' counts and prices, which follow the balances.
    container.BindInterfacesAndSelfTo<Proto::BoardBonusButtons>().AsSingle().NonLazy();
    // The button beside the hints offering coins for a rewarded ad; the ad layer hears its requests.
    container.BindInterfacesAndSelfTo<Proto::AdsButtonBinding>().AsSingle().NonLazy();
    // The bonus-rack camera switched with the menus and popups, and the footer put back when a level is left.
    Common::BindingExtensions::BindController<Proto::GameBonusRackCameraController>(container);
    Common::BindingExtensions::BindController<Proto::FooterElementsController>(container);
    Common::BindingExtensions::BindController<Proto::EndGameExitPlayableController>(container);
    // The star gain the menu opens on, until the leaderboard feature brings its own installer.
    container.Install<Leaderboard::LeaderboardScorePostingInstaller>();
    container.BindInterfacesTo<Proto::SaveService>().AsSingle().NonLazy();
    Boot::BindHeldBy<LastPlayed>(container, &Controller::LastLevelPlayed);
  }
};

}  // namespace Lettora::Scripts::Runtime::Root
