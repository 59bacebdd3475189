#pragma once
/// Binds the team client (under its interface and as itself) and the team
/// cache, created at once, beside the clients' shared parts.

#include "engine/di/installer.h"

namespace Brovik::GameServices::Team {

class TeamServiceInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Brovik::GameServices::Team
