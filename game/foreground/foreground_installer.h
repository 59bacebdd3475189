#pragma once
/// Binds the foreground layer's tips, highlight, hand and busy overlay, each
/// one instance made at start (the shop icon and star counter come later).
#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Foreground {

class ForegroundInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
