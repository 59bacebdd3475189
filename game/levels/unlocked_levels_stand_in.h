#pragma once
/// Stand-in: the set of unlocked levels is always empty (no unlock, no file), so an ad-locked level never opens.

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "game/levels/unlockable_contents.h"

namespace Lettora::Scripts::Runtime::Levels {

class EmptyUnlockedLevelsService final : public UnlockableContents::IUnlockableContentService<UnlockableLevel> {
 public:
  using Interfaces = engine::di::Interfaces<UnlockableContents::IUnlockableContentService<UnlockableLevel>>;
  bool HasUnlockedContent(const std::string&) const override { return false; }
};

/// Binds the empty set under the unlocked-levels contract.
class EmptyUnlockedLevelsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    container.BindInterfacesTo<EmptyUnlockedLevelsService>().AsSingle();
  }
};

}  // namespace Lettora::Scripts::Runtime::Levels
