// The sample chain's installer, and with it the container's templates for its
// controller and requests, compiled here once.
#include "sample/services/startup/sample_startup_chain.h"

#include "shared/startup/startup_chain_installer.h"

template class Startup::StartupChainInstaller<SampleGame::Scripts::Startup::SampleStartup>;
