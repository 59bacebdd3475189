#pragma once
/// Binds the chest's controllers: the chest on the game screen, its limits and
/// content, and its tooltips.

#include "engine/di/container.h"

namespace Lettora::Scripts::Runtime::TreasureChest {

class TreasureChestInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::TreasureChest
