#pragma once
/// The sample's leaderboard, attached to its main scene: the season reward
/// steps, the menu's request (replacing the menu flow's silent one), the five
/// controllers, the facade for the environment of
/// "VELMORA_GAME_SERVICES_ENVIRONMENT" (production when unset) with the
/// sample's season filter (the game language) and eligibility, the ranked
/// list, the season and period services and the prestige bar's markers.
/// Offline every facade call answers an error and the menu says so.

#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/io/data_paths.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/features/leaderboard/sample_leaderboard.h"
#include "services/facade/bundle_default_installer.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "shared/saves/config_paths.h"

namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard::Installers {

/// The markers the scene holds for the prestige bars, made hidden beforehand (the scene cannot copy a template at run time).
class LeaderboardSingleRewardTemplates final : public engine::scene::Behaviour {
 public:
  std::vector<LeaderboardSingleRewardExposer*> Made;
};

class LeaderboardGameServicesInstaller final : public engine::di::Installer {
 public:
  static constexpr int kPoolInitialSize = 5;

  void InstallBindings(engine::di::Container& c) override {
    using Display = ::Transitions::IWantToDisplayLeaderboardMenuStream;
    c.Bind<SeasonRewardsText>()
        .WithId("GameServicesLeaderboardRewardsConfig")
        .FromInstance(std::make_shared<SeasonRewardsText>(SeasonRewardsText{std::string(DefaultSeasonRewardsText())}));
    c.Bind<WantToShowLeaderboardMenuStream, engine::di::IInitializable, engine::di::IDisposable>()
        .To<WantToShowLeaderboardMenuStream>()
        .AsSingle()
        .NonLazy();
    c.Rebind<Display>()
        .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<Display> {
          return context.Resolve<WantToShowLeaderboardMenuStream>();
        })
        .AsSingle();
    Common::BindingExtensions::BindController<LeaderboardMenuController>(c);
    Common::BindingExtensions::BindController<LeaderboardConfigurationsController>(c);
    Common::BindingExtensions::BindController<LeaderboardResultPopupController>(c);
    Common::BindingExtensions::BindController<UpdateLeaderboardStatusController>(c);
    Common::BindingExtensions::BindController<UpdateLeaderboardScoreController>(c);

    // The web clients' files live in the player's data folder.
    c.Bind<engine::io::DataPaths>()
        .FromMethod([](const engine::di::InjectContext& context) {
          auto paths = std::make_shared<engine::io::DataPaths>();
          paths->persistentDataPath = context.Resolve<::User::ConfigPaths>()->PersistentDataPath();
          return paths;
        })
        .AsSingle()
        .IfNotBound();
    // Bound before the facade, so its defaults (no filter, always eligible) are skipped.
    c.Bind<ClientBundle::GetFiltersFunc>()
        .FromMethod([](const engine::di::InjectContext& context) {
          return std::make_shared<ClientBundle::GetFiltersFunc>(
              shared::GetFiltersFuncFactory(context.Resolve<::Localization::ILocalizationManager>()).Create());
        })
        .AsSingle();
    c.Bind<ClientBundle::GetLeaderboardUserEligibilityFunc>()
        .FromMethod([](const engine::di::InjectContext& context) {
          return std::make_shared<ClientBundle::GetLeaderboardUserEligibilityFunc>(
              GetLeaderboardUserEligibilityFuncFactory(context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>(),
                                                       context.Resolve<SaveProperty>())
                  .Create());
        })
        .AsSingle();
    c.Install<ClientBundle::BundleDefaultInstaller>(
        ClientBundle::EnvironmentSetting().value_or(Brovik::GameServices::ServiceEnvironment::Prod));

    c.Bind<LeaderboardTopIcons>().FromInstance(std::make_shared<LeaderboardTopIcons>(LeaderboardTopIcons{
        {{1.0f, 0.84f, 0.0f, 1}, {0.75f, 0.75f, 0.78f, 1}, {0.80f, 0.50f, 0.20f, 1}}}));
    c.Bind<UpdateItemViewFromItemModelAsyncFunc>()
        .FromMethod([](const engine::di::InjectContext& context) {
          return std::make_shared<UpdateItemViewFromItemModelAsyncFunc>(
              UpdateItemViewFromItemModelAsyncFuncFactory(context.Resolve<LeaderboardTopIcons>()).Create());
        })
        .AsSingle();
    c.Bind<IndividualLeaderboardRankedListService>().AsSingle();
    c.BindInterfacesTo<LeaderboardSeasonService>().AsSingle();
    c.BindInterfacesTo<LeaderboardPeriodService>().AsSingle();
    c.Bind<LeaderboardSingleRewardPool>()
        .FromMethod([](const engine::di::InjectContext& context) {
          auto made = context.Resolve<LeaderboardSingleRewardTemplates>("LeaderboardMenu/RewardMarkers");
          auto next = std::make_shared<size_t>(0);
          return std::make_shared<LeaderboardSingleRewardPool>(
              [made, next]() -> LeaderboardSingleRewardExposer* {
                return *next < made->Made.size() ? made->Made[(*next)++] : nullptr;
              },
              kPoolInitialSize);
        })
        .AsSingle();
  }
};

}  // namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard::Installers
