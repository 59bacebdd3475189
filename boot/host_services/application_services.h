#pragma once
/// The services of a program's application container, which every scene
/// resolves what it lacks from: the host's layers, the program's files and
/// preferences, the recorders that stand in for the crash-reporting, analytics
/// and performance SDKs, the scene loader and the Escape key as the game sees
/// them, the network and the orderly quit.
#include "boot/host_services/boot_options.h"
#include "engine/di/container.h"
#include "engine/host/host.h"

namespace Boot {

/// Binds them into `container`, which the caller starts. The host outlives
/// every container: its layers are bound without being owned.
void BindApplicationServices(engine::di::Container& container, engine::Host& host, const BootOptions& services);

}  // namespace Boot
