// The shipped chain's installer, and with it the container's templates for its
// controller and requests, compiled here once.
#include "shared/startup/plugin_initialization_order.h"

#include "shared/startup/startup_chain_installer.h"

namespace Startup {

template class StartupChainInstaller<ShippedStartup>;

}  // namespace Startup
