#pragma once
/// Binds the profile's services: the defaults of a user id, the local copy
/// in front of the game-service facade (when one is bound), the name rules.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Profile {

class ProfileServicesInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Profile
