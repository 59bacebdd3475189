#pragma once
/// Binds what stands in for features not built yet, one row each, so that
/// replacing a stand-in by the feature is one line. Nothing stands in today.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::StandIns {

class StandInsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::StandIns
