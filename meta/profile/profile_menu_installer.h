#pragma once
/// Binds the profile menu: the profile's services, the avatar list, the
/// menu and its error popup's text, the name popup with its requests and
/// closes, and the first-time tutorial (its name step on the popup queue,
/// its welcome pack shown by the reward animation). What opens the menu is
/// the home screen's and the game's to bind.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Profile {

class ProfileMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Profile
