#include "platform/config/default_config_values_service.h"

#include "engine/di/container.h"

namespace DefaultConfig::Runtime {

DefaultConfigValuesService::DefaultConfigValuesService(
    std::shared_ptr<IDefaultConfigValuesInitializationService> valuesInitializationService,
    std::shared_ptr<Common::IObservable<WantToInitializeConfigValuesInfo>> wantToInitializeDefaultConfigValues)
    : valuesInitializationService(std::move(valuesInitializationService)),
      wantToInitializeDefaultConfigValues(std::move(wantToInitializeDefaultConfigValues)) {}

void DefaultConfigValuesService::Initialize() {
  requestSubscription_ =
      wantToInitializeDefaultConfigValues->Subscribe([this](const WantToInitializeConfigValuesInfo&) {
        valuesInitializationService->Initialize(stringValues, intValues, longValues, doubleValues, floatValues,
                                                boolValues);
        initializedSubject.OnNext(ConfigValuesInitializedInfo{});
      });
}

void DefaultConfigInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<DefaultConfigValuesService>().AsSingle().NonLazy();
}

}  // namespace DefaultConfig::Runtime
