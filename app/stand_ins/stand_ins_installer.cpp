#include "app/stand_ins/stand_ins_installer.h"

#include "engine/di/container.h"

namespace Lettora::Scripts::Runtime::StandIns {

void StandInsInstaller::InstallBindings(engine::di::Container& container) {
  // Every feature this row stood in for is built; the row stays as the place for the next one.
  (void)container;
}

}  // namespace Lettora::Scripts::Runtime::StandIns
