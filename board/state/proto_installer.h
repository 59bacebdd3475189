#pragma once
/// The board's installers. ProtoInstaller binds the board's own controllers
/// and the time-scale holds (the game installs the timed daily puzzle's
/// controllers beside them). BoardStandInsInstaller
/// binds one stand-in per neighbour the board reads, one row each. The board
/// itself is a scene object; ProtoInstaller serves its streams from it.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Proto {

class ProtoInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

class BoardStandInsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Proto
