#pragma once
/// The service installers' bindings. The first one installed binds the HTTP
/// service, the device id and the login client; later ones find them bound,
/// so every client of a container shares one HTTP service and one login.

#include "engine/di/installer.h"

namespace Brovik::GameServices {

/// HttpService, DesktopDeviceIdentifier and AuthenticationService, each only
/// when its contract is not bound yet.
void BindSharedClientParts(engine::di::Container& container);

namespace User {

/// The shared parts, UserService and the profile cache (created at once).
class UserServiceInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace User
}  // namespace Brovik::GameServices
