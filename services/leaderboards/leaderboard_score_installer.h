#pragma once
/// The score posting after a level, over the facade the game has: the
/// end-of-level menu opens on its report of the level's star gain. Until the
/// leaderboard feature's own installer exists, the game screen's installer
/// installs this one; the facade is its offline stand-in (one row for the
/// leaderboard's calls, one for the season call).

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "services/facade/offline_client_bundle.h"
#include "services/facade/offline_season_service.h"
#include "services/leaderboards/update_leaderboard_score_controller.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

class LeaderboardScorePostingInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    container.BindInterfacesTo<ClientBundle::OfflineIndividualLeaderboardService>().AsSingle();
    container.BindInterfacesTo<ClientBundle::OfflineConfigurationService>().AsSingle();
    Common::BindingExtensions::BindController<UpdateLeaderboardScoreController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
