#pragma once
/// The configuration values service: six typed tables, empty until the
/// start-up chain's request, then filled once by the game's filler and
/// announced with ConfigValuesInitializedInfo (not replayed: only observers
/// subscribed at the fill hear it). The values never change afterwards.
///
/// A filler that adds a key twice raises the duplicate-key error out of the
/// request's handler, and nothing is announced. Main thread only.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/config_values.h"

namespace DefaultConfig::Runtime {

class DefaultConfigValuesService final : public IConfigValuesService,
                                         public engine::di::IInitializable,
                                         public virtual Common::IObservable<ConfigValuesInitializedInfo> {
 public:
  using Inject = engine::di::Deps<IDefaultConfigValuesInitializationService,
                                  Common::IObservable<WantToInitializeConfigValuesInfo>>;
  using Interfaces = engine::di::Interfaces<IConfigValuesService, Common::IObservable<ConfigValuesInitializedInfo>>;

  DefaultConfigValuesService(
      std::shared_ptr<IDefaultConfigValuesInitializationService> valuesInitializationService,
      std::shared_ptr<Common::IObservable<WantToInitializeConfigValuesInfo>> wantToInitializeDefaultConfigValues);

  std::string GetStringValue(std::string_view key) const override { return stringValues.At(key); }
  int64_t GetLongValue(std::string_view key) const override { return longValues.At(key); }
  bool HasStringValue(std::string_view key) const override { return stringValues.ContainsKey(key); }
  bool HasIntValue(std::string_view key) const override { return intValues.ContainsKey(key); }
  int32_t GetIntValue(std::string_view key) const override { return intValues.At(key); }
  double GetDoubleValue(std::string_view key) const override { return doubleValues.At(key); }
  double GetFloatValue(std::string_view key) const override { return static_cast<double>(floatValues.At(key)); }
  bool GetBoolValue(std::string_view key) const override { return boolValues.At(key); }

  /// Subscribes to the request; the subscription lasts as long as the service.
  void Initialize() override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ConfigValuesInitializedInfo> observer) override {
    return initializedSubject.SubscribeObserver(std::move(observer));
  }

 private:
  ConfigValueTable<std::string> stringValues;
  ConfigValueTable<int64_t> longValues;
  ConfigValueTable<int32_t> intValues;
  ConfigValueTable<double> doubleValues;
  ConfigValueTable<float> floatValues;
  ConfigValueTable<bool> boolValues;
  engine::rx::Subject<ConfigValuesInitializedInfo> initializedSubject;
  std::shared_ptr<IDefaultConfigValuesInitializationService> valuesInitializationService;
  std::shared_ptr<Common::IObservable<WantToInitializeConfigValuesInfo>> wantToInitializeDefaultConfigValues;
  engine::rx::Disposable requestSubscription_;
};

/// Binds the service to its contracts (not its class), one instance made at start.
class DefaultConfigInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace DefaultConfig::Runtime
