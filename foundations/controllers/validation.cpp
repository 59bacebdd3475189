/*
 * Adds one validator to the container, made at start without being asked for.
 */
#include "foundations/controllers/validation.h"

#include "engine/di/container.h"

namespace Common {

void ValidatableComponentInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<ValidatableComponentValidator>().AsSingle().NonLazy();
}

}  // namespace Common
