#pragma once
/// The body of StartupChainInstaller<TChain>: included by the one file of a
/// game that instantiates its chain's installer (`template class
/// Startup::StartupChainInstaller<MyStartup>;`), so the container's templates
/// for the chain are compiled there only.

#include "shared/startup/startup_chain.h"
#include "engine/di/container.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/binding_extensions.h"

namespace Startup {

template <class TChain>
void StartupChainInstaller<TChain>::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<StartupChainRequests<TChain>>().AsSingle().NonLazy();
  if constexpr (requires { typename TChain::ConsentPopupType; }) {
    constexpr int32_t consentStep = TChain::Steps::template StepOf<WantToInitializeGdprInfo>();
    static_assert(consentStep > 0, "a chain that names its consent popup asks WantToInitializeGdprInfo in a step");
    container.BindInterfacesTo<ConsentPopupPause<typename TChain::ConsentPopupType, consentStep>>().AsSingle();
  }
  Common::BindingExtensions::BindController<StartupChainController<TChain>>(container);
}

}  // namespace Startup
