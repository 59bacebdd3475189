/*
 * Registers both rating controllers with the container through BindController, so that their
 * dependencies can be supplied from the Inject list each one declares.
 */
#pragma once
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/menus/rating.h"

namespace SampleGame::Scripts::RateApplication {

class RateApplicationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<RateApplicationController>(container);
    Common::BindingExtensions::BindController<RateApplicationPopupShouldBeShownController>(container);
  }
};

}  // namespace SampleGame::Scripts::RateApplication
