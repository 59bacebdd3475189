/*
 * Binds IoService to IIoService; both arguments are strings, so their order must stay key first,
 * then vector.
 */
#include "platform/io/io_service_installer.h"

#include "engine/di/container.h"
#include "platform/io/io_service.h"

namespace Common::IO {

void IoServiceInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<IIoService>().To<IoService>().WithArguments(encryptionKey_, vector_).AsSingle().NonLazy();
}

}  // namespace Common::IO
