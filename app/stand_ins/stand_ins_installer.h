#pragma once
/// Binds what stands in for features not built yet, one row each, so that
/// replacing a stand-in by the feature is one line: the
/// options menu's toggles, the rating popup's answers, the unlocked levels,
/// and the signals the
/// navigation reads of the home screen, the end-of-level
/// menu, the daily puzzle popup, the collection and profile
/// menus, the post-shop popup and the language tutorial.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::StandIns {

class StandInsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::StandIns
