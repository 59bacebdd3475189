/*
 * Registers three services with the container, each a single instance that does not wait for a
 * first use. They form a chain: the local user service takes its default name from the defaults
 * service, and the user info service is handed both along with the config values. Each factory
 * resolves what it needs through the context when it runs.
 */
#include "meta/profile/profile_installer.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "engine/di/container.h"
#include "engine/io/preferences.h"
#include "meta/collections/collections_loading.h"
#include "meta/profile/profile_default_user_info.h"
#include "meta/profile/profile_user_info.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Profile {

namespace {

// A player who never reached the game service still needs an id of their own for their defaults.
std::string NewLocalUserId() {
  std::random_device device;
  char text[40];
  // Each number is padded to at least eight hex digits, so 0x1f and 0xabc give
  // "local-0000001f00000abc", 22 characters and a terminator in a buffer of 40.
  std::snprintf(text, sizeof text, "local-%08x%08x", device(), device());
  return text;
}

}  // namespace

void ProfileServicesInstaller::InstallBindings(engine::di::Container& container) {
  using Brovik::Multi::Collections::CollectionType;
  using Brovik::Multi::Collections::GameCollections;
  container.Bind<ProfileDefaultUserInfoService>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<ProfileDefaultUserInfoService>(
            context.Resolve<::Localization::ILocalizationManager>(),
            context.Resolve<GameCollections>()->Service(CollectionType::Avatar));
      })
      .AsSingle()
      .NonLazy();
  container.Bind<ProfileLocalUserService>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // The name callback below captures this shared pointer, so the defaults service lives at
        // least as long as the callback.
        auto defaults = context.Resolve<ProfileDefaultUserInfoService>();
        return std::make_shared<ProfileLocalUserService>(
            context.TryResolve<ClientBundle::IClientBundleUserService>(), context.Resolve<engine::io::IPreferences>(),
            &NewLocalUserId, [defaults](const std::string& id) { return defaults->GetDefaultProfileName(id); });
      })
      .AsSingle()
      .NonLazy();
  container.Bind<ProfileUserInfoService>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<ProfileUserInfoService>(
            context.Resolve<ProfileLocalUserService>(), context.Resolve<ProfileDefaultUserInfoService>(),
            context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Profile
