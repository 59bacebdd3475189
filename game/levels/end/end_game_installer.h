#pragma once
/// The end-of-level menu's installers: GameCompletedInstaller binds the
/// controller (with its scene elements, steps and neighbours gathered in
/// three objects); EndGameStandInsInstaller binds what stands in for the
/// steps and features not built yet, one row each, so the feature that
/// arrives deletes its row and binds itself.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::EndGame {

class GameCompletedInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

class EndGameStandInsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
