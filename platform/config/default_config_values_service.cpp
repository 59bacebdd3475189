/*
 * Answers each configuration request by letting the filler write into the service's tables and
 * then announcing the result. The installer has the container create the service at start, so it
 * is listening without anyone resolving it.
 */
#include "platform/config/default_config_values_service.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"

namespace DefaultConfig::Runtime {

DefaultConfigValuesService::DefaultConfigValuesService(
    std::shared_ptr<IDefaultConfigValuesInitializationService> valuesInitializationService,
    std::shared_ptr<Common::IObservable<WantToInitializeConfigValuesInfo>> wantToInitializeDefaultConfigValues)
    : valuesInitializationService(std::move(valuesInitializationService)),
      wantToInitializeDefaultConfigValues(std::move(wantToInitializeDefaultConfigValues)) {}

void DefaultConfigValuesService::Initialize() {
  // A source that replays can run the handler inside Subscribe, before requestSubscription_ is
  // assigned, so the handler must not use that member.
  requestSubscription_ =
      wantToInitializeDefaultConfigValues->Subscribe([this](const WantToInitializeConfigValuesInfo&) {
        // The chain waits for the answer without a time-out: a fill that fails
        // keeps what it added before the failure and still answers.
        try {
          valuesInitializationService->Initialize(stringValues, intValues, longValues, doubleValues, floatValues,
                                                  boolValues);
        } catch (const std::exception& error) {
          engine::core::Log::Error(std::string("[Startup] configuration values: built-in values: ") + error.what());
        }
        // Sent after the try block, so observers find the tables already filled, or partly filled
        // after a logged failure.
        initializedSubject.OnNext(ConfigValuesInitializedInfo{});
      });
}

void DefaultConfigInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<DefaultConfigValuesService>().AsSingle().NonLazy();
}

}  // namespace DefaultConfig::Runtime
