/*
 * Puts the whole online side into one container. InstallBindings first installs the four service
 * clients and their settings for the chosen environment, then binds the facade with its caches and
 * login state, and last the fallback functions. The two environment helpers turn a name or the
 * process environment into the value the installer is constructed with.
 */
#include "services/facade/bundle_default_installer.h"

#include <cstdlib>

#include "engine/di/container.h"
#include "services/clients/leaderboard/leaderboard_configs.h"
#include "services/clients/leaderboard/leaderboard_service_installer.h"
#include "services/clients/team/team_configs.h"
#include "services/clients/team/team_service_installer.h"
#include "services/clients/team_leaderboard/team_leaderboard_service.h"
#include "services/clients/user/user_service_installer.h"
#include "services/facade/client_bundle_service.h"

namespace ClientBundle {

using Brovik::GameServices::ServiceEnvironment;

// The match is exact and case-sensitive: "prod" is known, while "Prod" and an empty name give
// nothing.
std::optional<ServiceEnvironment> EnvironmentNamed(std::string_view name) {
  if (name == "local") return ServiceEnvironment::Local;
  if (name == "dev") return ServiceEnvironment::Dev;
  if (name == "stage") return ServiceEnvironment::Stage;
  if (name == "prod") return ServiceEnvironment::Prod;
  return std::nullopt;
}

std::optional<ServiceEnvironment> EnvironmentSetting() {
  const char* setting = std::getenv("VELMORA_GAME_SERVICES_ENVIRONMENT");
  // getenv returns null for an unset variable, and a string_view must not be built from null,
  // hence the test first.
  return setting ? EnvironmentNamed(setting) : std::nullopt;
}

namespace {

// F is named by the caller, since it is the type the function is bound and looked up under; a
// lambda's own type would never be found.
template <class F>
void BindDefault(engine::di::Container& container, F function) {
  container.Bind<F>().FromInstance(std::make_shared<F>(std::move(function))).IfNotBound();
}

}  // namespace

void BundleDefaultInstaller::InstallBindings(engine::di::Container& container) {
  namespace GS = Brovik::GameServices;
  using SeasonsCacheImpl = Brovik::Common::Cache::LocalCache::SingleItemCache<GetAllCurrentSeasonsInfoResult>;
  container.Install<GS::User::UserServiceInstaller>();
  container.Install<GS::Leaderboard::LeaderboardServiceInstaller>();
  container.Install<GS::Team::TeamServiceInstaller>();
  container.Install<GS::TeamLeaderboard::TeamLeaderboardServiceInstaller>();
  container.Install<GS::User::UserServiceConfigInstaller>(environment_);
  container.Install<GS::Leaderboard::LeaderboardServiceConfigInstaller>(environment_);
  container.Install<GS::Team::TeamServiceConfigInstaller>(environment_);
  container.Install<GS::TeamLeaderboard::TeamLeaderboardServiceConfigInstaller>(environment_);

  container.BindInterfacesTo<CurrentSeasonsInfoCacheConfig>().AsSingle().NonLazy();
  // Both caches have the same contract and implementation, so only the ids keep individual and
  // team seasons apart. Whoever asks for one must use the same id.
  container.Bind<SeasonsCache>().WithId("IndividualCurrentSeasonsCache").To<SeasonsCacheImpl>().AsCached().NonLazy();
  container.Bind<SeasonsCache>().WithId("TeamCurrentSeasonsCache").To<SeasonsCacheImpl>().AsCached().NonLazy();
  container.BindInterfacesTo<ClientBundleService>().AsSingle().NonLazy();
  container.BindInterfacesTo<LastLoginTypeManager>().AsSingle().NonLazy();
  container.BindInterfacesTo<LastLinkTypesManager>().AsSingle().NonLazy();
  container.BindInterfacesTo<AppleQuickTokenManager>().AsSingle().NonLazy();

  BindDefault<GetGameIdFunc>(container, [] { return std::string("velmora"); });
  // Built by a method rather than from an instance because it needs the device identifier from the
  // container. The device is looked up when the function is created, the identifier read each time
  // it is called.
  container.Bind<GetUserGameIdFunc>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto device = context.Resolve<GS::User::IDeviceIdentifier>();
        return std::make_shared<GetUserGameIdFunc>([device] { return device->DeviceUniqueIdentifier(); });
      })
      .AsSingle()
      .IfNotBound();
  // A player without a name is shown by user id; FromResult wraps it in a finished task, as the
  // function type demands one.
  BindDefault<GetUserDisplayNameIfEmptyFunc>(container, [](std::string userId, engine::tasks::CancellationToken) {
    return engine::tasks::FromResult(std::move(userId));
  });
  BindDefault<GetFiltersFunc>(container, [] { return std::vector<Filter>{}; });
  // Everyone is eligible by default, so the gated calls are not refused with 997 unless the game
  // binds its own function.
  BindDefault<GetLeaderboardUserEligibilityFunc>(
      container, [](engine::tasks::CancellationToken) { return engine::tasks::FromResult(true); });
  BindDefault<GetTeamUserEligibilityFunc>(
      container, [](engine::tasks::CancellationToken) { return engine::tasks::FromResult(true); });
}

}  // namespace ClientBundle
