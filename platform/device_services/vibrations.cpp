/*
 * Registers the haptic controllers with the container; each then subscribes to its own request
 * stream when it is initialised. The streams and the IHaptics that the controllers take are not
 * bound here, so the container must get them from elsewhere.
 */
#include "platform/device_services/vibrations.h"

#include "foundations/controllers/binding_extensions.h"

namespace Common::Vibrations::Runtime {

void VibrationInstaller::InstallBindings(engine::di::Container& container) {
  using Common::BindingExtensions;
  BindingExtensions::BindController<SimpleMediumVibrationController>(container);
  BindingExtensions::BindController<SimpleHeavyVibrationController>(container);
  BindingExtensions::BindController<SimpleLightVibrationController>(container);
  BindingExtensions::BindController<HapticSelectionVibrationController>(container);
  BindingExtensions::BindController<HapticSuccessVibrationController>(container);
  BindingExtensions::BindController<HapticWarningVibrationController>(container);
  BindingExtensions::BindController<HapticFailureVibrationController>(container);
}

}  // namespace Common::Vibrations::Runtime
