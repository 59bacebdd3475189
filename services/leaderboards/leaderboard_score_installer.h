#pragma once
/// The score posting after a level, over the game-service facade: the
/// end-of-level menu opens on its report of the level's star gain. Until the
/// leaderboard feature's own installer exists, the game screen's installer
/// installs this one. It binds the game's eligibility rule and language filter
/// first, so the facade's defaults for them are skipped, then the facade with
/// its clients for the environment of the "VELMORA_GAME_SERVICES_ENVIRONMENT"
/// setting (the configured one when unset). With no server reachable every
/// call answers ServiceUnavailable 998 or InnerException 999 and the game
/// plays on.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/io/data_paths.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/saves/config_paths.h"
#include "services/facade/bundle_default_installer.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/update_leaderboard_score_controller.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

class LeaderboardScorePostingInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    // The clients' files live in the player's data folder.
    container.Bind<engine::io::DataPaths>()
        .FromMethod([](const engine::di::InjectContext& context) {
          auto paths = std::make_shared<engine::io::DataPaths>();
          paths->persistentDataPath = context.Resolve<::User::ConfigPaths>()->PersistentDataPath();
          return paths;
        })
        .AsSingle()
        .IfNotBound();
    container.BindInterfacesTo<LeaderboardEligibilityService>().AsSingle();
    container.Bind<ClientBundle::GetLeaderboardUserEligibilityFunc>()
        .FromMethod([](const engine::di::InjectContext& context) {
          return std::make_shared<ClientBundle::GetLeaderboardUserEligibilityFunc>(
              GetLeaderboardUserEligibilityFuncFactory(context.Resolve<ILeaderboardEligibilityService>()).Create());
        })
        .AsSingle();
    container.Bind<ClientBundle::GetFiltersFunc>()
        .FromMethod([](const engine::di::InjectContext& context) {
          return std::make_shared<ClientBundle::GetFiltersFunc>(
              GetFiltersFuncFactory(context.Resolve<::Localization::ILocalizationManager>()).Create());
        })
        .AsSingle();
    container.Install<ClientBundle::BundleDefaultInstaller>(
        ClientBundle::EnvironmentSetting().value_or(Brovik::GameServices::ServiceEnvironment::Prod));
    Common::BindingExtensions::BindController<UpdateLeaderboardScoreController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
