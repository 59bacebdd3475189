#include "app/stand_ins/stand_ins_installer.h"

#include "engine/di/container.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/binding_extensions.h"
#include "shared/levels/level_config_data.h"
#include "meta/progress/progress_menu_signals_stand_in.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::StandIns {

void StandInsInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<Collection::NoCollectionMenuClosing>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::StandIns
