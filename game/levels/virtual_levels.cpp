/*
 * Answers which configured level stands behind a wanted index, looping past the end of the
 * configured list. The signal that the configuration values are filled sets the ready flag and is
 * passed on to subscribers; before it, a query throws. Afterwards a query reads its settings from
 * the values service and leaves the loop arithmetic to VirtualLevelLoop.
 */
#include "game/levels/virtual_levels.h"

#include <utility>

#include "platform/config/virtual_level_loop.h"

namespace Lettora::Scripts::Runtime::Levels {

using Common::LevelConfig::VirtualLevelInfo;
using Common::LevelConfig::VirtualLevelLoop;

VirtualLevelGenerationLoopController::VirtualLevelGenerationLoopController(
    std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> configInitializedStream,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService)
    : configInitializedStream(std::move(configInitializedStream)),
      configValuesService(std::move(configValuesService)) {}

void VirtualLevelGenerationLoopController::InitializeController() {
  configInitializedStream
      ->Subscribe([this](const ::DefaultConfig::Runtime::ConfigValuesInitializedInfo&) {
        // Set before the signal goes out, so a subscriber can ask for a level from inside its
        // handler without getting VirtualLevelsNotReadyException.
        initialized = true;
        subject.OnNext({});
      })
      .AddTo(Disposable);
}

Common::Optional<VirtualLevelInfo> VirtualLevelGenerationLoopController::GetVirtualLevelInfo(int32_t wantedIndex,
                                                                                             int32_t realLevelsCount) {
  if (!initialized) {
    throw VirtualLevelsNotReadyException(
        "A virtual level was asked for before the configuration values were initialized");
  }
  VirtualLevelLoop loop;
  loop.startIndex = configValuesService->GetIntValue(VirtualLevelLoop::LoopStartKey);
  // Widened to 64 bits so the subtraction cannot overflow for an extreme index. With 500 levels,
  // index 500 gives -1 and answers as itself, while 501 gives 0 and goes on to the loop.
  if (int64_t{wantedIndex} - 1 - realLevelsCount < 0) {
    return Common::Optional<VirtualLevelInfo>(VirtualLevelInfo{"", wantedIndex, wantedIndex, false}, true);
  }
  loop.enabled = configValuesService->GetBoolValue(VirtualLevelLoop::LoopEnabledKey);
  if (!loop.enabled) return Common::Optionals::Empty<VirtualLevelInfo>();
  // A start past the last level leaves nothing to loop over; one before the
  // first would replay levels that do not exist. Either way no level results.
  if (loop.CheckStart(realLevelsCount)) return Common::Optionals::Empty<VirtualLevelInfo>();
  return loop.GetVirtualLevelInfo(wantedIndex, realLevelsCount);
}

}  // namespace Lettora::Scripts::Runtime::Levels
