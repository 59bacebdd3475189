#pragma once
/// The shipped game's generator of levels past the last configured one:
/// they loop over the configured levels from the configured start to the
/// last, again and again, with the loop number in the id ("_loop_1", ...).
///
/// It answers only once the configuration values are filled: on
/// ConfigValuesInitializedInfo it becomes ready and tells its subscribers
/// (VirtualLevelConfigurationInitializedInfo, plain subject, again at each
/// further signal). The level configuration loader waits for that signal.
///
/// A start that leaves no level to loop over (past the last configured one)
/// gives no generated level at all, never a division by zero; the loader
/// refuses a start outside the configured levels when it loads them.

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration.h"
#include "platform/config/game_configuration_streams.h"

namespace Lettora::Scripts::Runtime::Levels {

/// Asked for a level before the configuration values were filled: a programming error.
class VirtualLevelsNotReadyException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class VirtualLevelGenerationLoopController final
    : public Common::AbstractController,
      public Common::LevelConfig::IVirtualLevelGenerationService,
      public virtual Common::IObservable<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>,
                                  ::DefaultConfig::Runtime::IConfigValuesService>;
  using Interfaces =
      engine::di::Interfaces<Common::LevelConfig::IVirtualLevelGenerationService,
                             Common::IObservable<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo>>;

  VirtualLevelGenerationLoopController(
      std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> configInitializedStream,
      std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService);

  /// An index within the configured levels answers as itself (not virtual);
  /// past them, the replayed level when the loop is on, else nothing. The
  /// start is read at every call, the switch only past the end.
  /// VirtualLevelsNotReadyException before the configuration values are filled.
  Common::Optional<Common::LevelConfig::VirtualLevelInfo> GetVirtualLevelInfo(int32_t wantedIndex,
                                                                              int32_t realLevelsCount) override;

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> configInitializedStream;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
  bool initialized = false;
  engine::rx::Subject<Common::LevelConfig::VirtualLevelConfigurationInitializedInfo> subject;
};

}  // namespace Lettora::Scripts::Runtime::Levels
