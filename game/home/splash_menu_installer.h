#pragma once
/// SplashMenuInstaller: the home screen's controller (over the player save's
/// float payload), the daily puzzle presentation popup, the sprite loader of
/// the avatar picture and the home buttons' services, then the quit
/// request's route to the popup router; last, the services that keep the
/// looks of the Play, daily puzzle, profile and leaderboard buttons (tests of
/// the menu's life install the rest alone and bind their own), and the
/// presentation popups a locked button leads to.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

class SplashMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
  static void InstallMenu(engine::di::Container& container);
  static void InstallButtonLooks(engine::di::Container& container);
  /// The presentation popups of the daily puzzle, profile and leaderboard buttons, their requests and views.
  static void InstallPresentationPopups(engine::di::Container& container);
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
