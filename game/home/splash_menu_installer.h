#pragma once
/// SplashMenuInstaller: the home screen's controller (over the player save's
/// float payload), the daily puzzle presentation popup, the sprite loader of
/// the avatar picture and the home buttons' services, in that order, then
/// the quit request's route to the popup router.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

class SplashMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
