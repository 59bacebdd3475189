#pragma once
/// The daily missions of the main scene: the running mission's controller and
/// the configuration it is built from (which answers the start-up chain's
/// missions step).

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/progress/missions/missions_configuration.h"
#include "meta/progress/missions/missions_progression_controller.h"

namespace Lettora::Scripts::Runtime::Missions {

class MissionsV2Installer final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<MissionsV2ProgressionController>(container);
    Common::BindingExtensions::BindController<MissionsV2ConfigurationController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Missions
