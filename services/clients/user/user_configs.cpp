/*
 * Chooses addresses, cache settings and resend intervals by environment, and binds the user
 * service's share of them in the container. Local addresses are read from the process environment
 * on each call, while the other three are string macros fixed when this file is compiled. Every
 * switch ends in the Prod values, which also serve an enum value outside the four.
 */
#include "services/clients/user/user_configs.h"

#include <cstdio>
#include <cstdlib>

#include "engine/di/container.h"

#ifndef VELMORA_USER_SERVICE_DEV_URL
// A build that defines one of these macros must give a quoted string, since the code returns it as
// text. The defaults lie under the reserved .invalid domain, which does not resolve, so a build
// without the setting reaches no host.
#define VELMORA_USER_SERVICE_DEV_URL "https://user.dev.game-services.invalid"
#endif
#ifndef VELMORA_USER_SERVICE_STAGE_URL
#define VELMORA_USER_SERVICE_STAGE_URL "https://user.stage.game-services.invalid"
#endif
#ifndef VELMORA_USER_SERVICE_PROD_URL
#define VELMORA_USER_SERVICE_PROD_URL "https://user.game-services.invalid"
#endif

#ifndef VELMORA_LEADERBOARD_SERVICE_DEV_URL
#define VELMORA_LEADERBOARD_SERVICE_DEV_URL "https://leaderboard.dev.game-services.invalid"
#endif
#ifndef VELMORA_LEADERBOARD_SERVICE_STAGE_URL
#define VELMORA_LEADERBOARD_SERVICE_STAGE_URL "https://leaderboard.stage.game-services.invalid"
#endif
#ifndef VELMORA_LEADERBOARD_SERVICE_PROD_URL
#define VELMORA_LEADERBOARD_SERVICE_PROD_URL "https://leaderboard.game-services.invalid"
#endif

namespace Brovik::GameServices {

using engine::core::TimeSpan;

// These names are part of the cache file's path, so changing one leaves the files already saved
// under the old name unread.
const char* CacheFolderName(ServiceEnvironment environment) {
  switch (environment) {
    case ServiceEnvironment::Local: return "local";
    case ServiceEnvironment::Dev: return "dev";
    case ServiceEnvironment::Stage: return "stage";
    case ServiceEnvironment::Prod: return "prod";
  }
  return "prod";
}

std::string DurationText(TimeSpan span) {
  // Fractions of a second are cut off. 5025 seconds give 5025 / 3600 = 1, 83 % 60 = 23 and 5025 %
  // 60 = 45, so "01:23:45". Hours do not roll over into days: 90000 seconds read "25:00:00".
  const int64_t total = static_cast<int64_t>(span.TotalSeconds());
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  return text;
}

std::string EndpointText(const std::string& url, TimeSpan timeout) {
  return "EndpointBaseUrl: " + url + ", ResponseTimeout: " + DurationText(timeout);
}

std::string LeaderboardHostBaseUrl(ServiceEnvironment environment) {
  switch (environment) {
    case ServiceEnvironment::Local: {
      const char* setting = std::getenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL");
      // An empty setting counts as unset. The null test has to come first, as getenv returns null
      // for an unknown name.
      return setting && *setting ? setting : "http://127.0.0.1:8081";
    }
    case ServiceEnvironment::Dev: return VELMORA_LEADERBOARD_SERVICE_DEV_URL;
    case ServiceEnvironment::Stage: return VELMORA_LEADERBOARD_SERVICE_STAGE_URL;
    case ServiceEnvironment::Prod: return VELMORA_LEADERBOARD_SERVICE_PROD_URL;
  }
  return VELMORA_LEADERBOARD_SERVICE_PROD_URL;
}

// Dev sits between the others: it shares Local's 600 second lifetime but saves every 30 seconds
// and encrypts like Stage and Prod. The settings keep the `fileName` pointer itself, so it must
// outlive them, as a string literal does.
CacheSettings ScoreRetryCacheSettings(ServiceEnvironment environment, const char* fileName) {
  const bool local = environment == ServiceEnvironment::Local;
  const bool quick = local || environment == ServiceEnvironment::Dev;
  return {100, TimeSpan::FromSecondsExact(quick ? 600 : 1800), fileName, TimeSpan::FromSecondsExact(local ? 5 : 30),
          !local};
}

TimeSpan ScoreRetryInterval(ServiceEnvironment environment) {
  const bool quick = environment == ServiceEnvironment::Local || environment == ServiceEnvironment::Dev;
  return TimeSpan::FromSecondsExact(quick ? 5 : 30);
}

namespace User {

std::string UserServiceConfig::EndpointBaseUrl() const {
  switch (environment_) {
    case ServiceEnvironment::Local: {
      const char* setting = std::getenv("VELMORA_LOCAL_USER_SERVICE_URL");
      return setting && *setting ? setting : "http://127.0.0.1:8082";
    }
    case ServiceEnvironment::Dev: return VELMORA_USER_SERVICE_DEV_URL;
    case ServiceEnvironment::Stage: return VELMORA_USER_SERVICE_STAGE_URL;
    case ServiceEnvironment::Prod: return VELMORA_USER_SERVICE_PROD_URL;
  }
  return VELMORA_USER_SERVICE_PROD_URL;
}

// Lifetimes grow from one minute in Local to five in Dev and Stage and three hours in Prod. Prod
// leaves the switch to share the last return with unlisted values.
CacheSettings UserCacheSettings(ServiceEnvironment environment) {
  switch (environment) {
    case ServiceEnvironment::Local:
      return {5, TimeSpan::FromSecondsExact(60), "user-info.json", TimeSpan::FromSecondsExact(5), false};
    case ServiceEnvironment::Dev:
    case ServiceEnvironment::Stage:
      return {200, TimeSpan::FromSecondsExact(300), "user-info.json", TimeSpan::FromSecondsExact(30), false};
    case ServiceEnvironment::Prod:
      break;
  }
  return {200, TimeSpan::FromSecondsExact(3 * 3600), "user-info.json", TimeSpan::FromSecondsExact(30), false};
}

void UserServiceConfigInstaller::InstallBindings(engine::di::Container& container) {
  // The lambda below captures this copy. Naming `environment_` there would capture the installer
  // itself, which would then have to live until the binding is resolved.
  const ServiceEnvironment environment = environment_;
  container.Bind<IUserServiceConfig>().FromInstance(std::make_shared<UserServiceConfig>(environment)).AsSingle().NonLazy();
  // Built by a method because the persistent data path comes from the container, and is looked up
  // when the configuration is created rather than during this call's setup of the binding.
  container.Bind<Common::Cache::LocalCache::ICacheConfig<UserInfo>>()
      .FromMethod([environment](const engine::di::InjectContext& context) {
        return std::make_shared<EnvironmentCacheConfig<UserInfo>>(
            context.GetContainer().Resolve<engine::io::DataPaths>()->persistentDataPath, environment,
            UserCacheSettings(environment));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace User
}  // namespace Brovik::GameServices
