#pragma once
/// The achievements of the main scene, which answer the start-up chain's achievements step.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/progress/achievements/achievements_controller.h"

namespace Lettora::Scripts::Runtime::Achievements {

class AchievementsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<AchievementsController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Achievements
