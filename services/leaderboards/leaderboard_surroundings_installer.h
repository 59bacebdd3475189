#pragma once
/// What surrounds the leaderboard menu: the home screen's rankings marker,
/// the two reminders, the in-game header's button with its tip (the board
/// holds still while the tip shows, through the game's adapters) and the flag
/// that the menu was seen.

#include <memory>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "services/leaderboards/ingame_leaderboard_button_controller.h"
#include "services/leaderboards/leaderboard_notifications_controller.h"
#include "services/leaderboards/status_marker_controller.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

class LeaderboardSurroundingsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<UpdateLeaderboardStatusController>(container);
    Common::BindingExtensions::BindController<LeaderboardNotificationController>(container);
    container.Bind<LeaderboardTutorialService>().AsSingle();
    Common::BindingExtensions::BindController<InGameLeaderboardButtonController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
