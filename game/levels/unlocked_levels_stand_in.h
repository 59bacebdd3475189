// Stand-in: leaves out the unlocked-content sets; no level is ever unlocked (no file), so an ad-locked level never opens.
#pragma once

#include "engine/di/inject.h"
#include "game/levels/unlockable_contents.h"

namespace Lettora::Scripts::Runtime::Levels {

class EmptyUnlockedLevelsService final : public UnlockableContents::IUnlockableContentService<UnlockableLevel> {
 public:
  using Interfaces = engine::di::Interfaces<UnlockableContents::IUnlockableContentService<UnlockableLevel>>;
  bool HasUnlockedContent(const std::string&) const override { return false; }
};

}  // namespace Lettora::Scripts::Runtime::Levels
