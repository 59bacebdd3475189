/*
 * Binds the parts that service clients have in common, then the profile client with its cache.
 */
#include "services/clients/user/user_service_installer.h"

#include "engine/di/container.h"
#include "platform/io/cache.h"
#include "engine/io/web_transport.h"
#include "platform/net/http_service.h"
#include "services/clients/user/authentication_service.h"
#include "services/clients/user/user_service.h"

namespace Brovik::GameServices {

// Bindings already present win, so a replacement for one of these three must be bound before the
// first service installer runs.
void BindSharedClientParts(engine::di::Container& container) {
  container.BindInterfacesTo<Common::Net::Http::Services::HttpService>().AsCached().IfNotBound();
  container.BindInterfacesTo<User::DesktopDeviceIdentifier>().AsCached().IfNotBound();
  container.BindInterfacesTo<User::AuthenticationService>().AsCached().IfNotBound();
}

namespace User {

void UserServiceInstaller::InstallBindings(engine::di::Container& container) {
  BindSharedClientParts(container);
  // UserService also depends on IUserServiceConfig, which is not bound here and must come from
  // another installer.
  container.BindInterfacesTo<UserService>().AsSingle().NonLazy();
  container.BindInterfacesTo<Common::Cache::LocalCache::Cache<UserInfo>>().AsSingle().NonLazy();
}

}  // namespace User
}  // namespace Brovik::GameServices
