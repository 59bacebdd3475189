/*
 * Registers five foreground controllers with the container, the hand through the shared controller
 * helper and the rest directly.
 */
#include "game/foreground/foreground_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/foreground/controllable_message_box.h"
#include "game/foreground/foreground_busy_controller.h"
#include "game/foreground/foreground_hand.h"
#include "game/foreground/highlight_grey_zone.h"
#include "game/foreground/tutorial_service.h"

namespace Lettora::Scripts::Runtime::Foreground {

void ForegroundInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<ForegroundBasicHandAnimatorController>(container);
  container.Bind<HighlightGreyZoneController>().AsSingle().NonLazy();
  // Binding the interfaces as well lets the container hand out this same single instance to code
  // that asks for one of its interfaces; TutorialService below is bound likewise.
  container.BindInterfacesAndSelfTo<ForegroundBusyController>().AsSingle().NonLazy();
  container.Bind<TutorialControllableMessageBox>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<TutorialService>().AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Foreground
