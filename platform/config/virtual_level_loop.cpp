/*
 * Maps a wanted level index to the configured level that supplies it, going round the loop once
 * the configured levels run out. FromConfigValues fills the two settings, CheckStart judges the
 * start against a level count, and GetVirtualLevelInfo relies on that verdict before it divides.
 */
#include "platform/config/virtual_level_loop.h"

#include "platform/config/config_values.h"

namespace Common::LevelConfig {

VirtualLevelLoop VirtualLevelLoop::FromConfigValues(const DefaultConfig::Runtime::IConfigValuesService& configValues) {
  VirtualLevelLoop loop;
  loop.enabled = configValues.GetBoolValue(LoopEnabledKey);
  // The start means nothing with the loop off: a table may leave it out.
  if (loop.enabled) loop.startIndex = configValues.GetIntValue(LoopStartKey);
  return loop;
}

std::optional<std::string> VirtualLevelLoop::CheckStart(int32_t realLevelsCount) const {
  if (!enabled) return std::nullopt;
  if (startIndex >= 1 && startIndex <= realLevelsCount) return std::nullopt;
  return "the virtual level loop starts at level " + std::to_string(startIndex) + " (\"" + std::string(LoopStartKey) +
         "\"), outside the " + std::to_string(realLevelsCount) + " configured levels";
}

Common::Optional<VirtualLevelInfo> VirtualLevelLoop::GetVirtualLevelInfo(int32_t wantedIndex,
                                                                         int32_t realLevelsCount) const {
  if (wantedIndex - 1 < realLevelsCount) {
    return Common::Optional<VirtualLevelInfo>(VirtualLevelInfo{"", wantedIndex, wantedIndex, false}, true);
  }
  // A value from CheckStart is a complaint, so having one means no answer. Passing it also
  // guarantees a loop length of at least 1 below; with zero configured levels no start can pass.
  if (!enabled || CheckStart(realLevelsCount)) return Common::Optionals::Empty<VirtualLevelInfo>();
  // 64 bits: an index near the top of the 32-bit range must not overflow the arithmetic.
  const int64_t w = int64_t{wantedIndex} - realLevelsCount - 1;
  // With 10 levels and start 8 the loop is 3 long: index 15 gives w = 4, so loop = 1, original
  // level 9 and "_loop_2".
  const int64_t n = int64_t{realLevelsCount} + 1 - startIndex;
  const int64_t loop = w / n;
  VirtualLevelInfo info;
  info.virtualIDPostFix = "_loop_" + std::to_string(loop + 1);
  info.virtualIndex = wantedIndex;
  info.originalIndex = static_cast<int32_t>(startIndex + (w - loop * n));
  info.isVirtual = true;
  return Common::Optional<VirtualLevelInfo>(std::move(info), true);
}

}  // namespace Common::LevelConfig
