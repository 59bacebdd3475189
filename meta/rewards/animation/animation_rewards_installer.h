#pragma once
/// Binds the reward animation: the controller, created at once, and the
/// loader of the avatar pictures it shows.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Animations {

class AnimationRewardsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Animations
