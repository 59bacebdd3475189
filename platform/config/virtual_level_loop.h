#pragma once
/// The loop of generated levels past the last configured one: with the loop
/// on, level n + 1 onwards replay the configured levels from the loop start s
/// to the last, again and again ("_loop_1", "_loop_2", ... appended to the ids).
///
/// The loop start must lie in 1..n: anything else switches the generated
/// levels off (logged once when the levels are loaded), never a division by
/// zero later, and every configured level stays playable. The game's
/// generator computes its answers here so that both agree.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundations/optional/optional.h"
#include "platform/config/game_configuration.h"

namespace DefaultConfig::Runtime {
class IConfigValuesService;
}

namespace Common::LevelConfig {

struct VirtualLevelLoop {
  static constexpr std::string_view LoopEnabledKey = "virtual_level_generation_loop_enabled";
  static constexpr std::string_view LoopStartKey = "virtual_level_generation_loop_start_level_index_to_loop_from";

  bool enabled = false;
  /// The 1-based index of the first configured level the loop replays.
  int32_t startIndex = 1;

  /// Reads the switch, and the start only when the loop is on; a missing key
  /// that is read raises Common::KeyNotFoundException.
  static VirtualLevelLoop FromConfigValues(const DefaultConfig::Runtime::IConfigValuesService& configValues);

  /// Why the loop cannot run over `realLevelsCount` levels; nothing when it can (or is off).
  std::optional<std::string> CheckStart(int32_t realLevelsCount) const;

  /// A configured index answers as itself; past the last level, the reused level
  /// when the loop is on and its start is good, else nothing.
  Common::Optional<VirtualLevelInfo> GetVirtualLevelInfo(int32_t wantedIndex, int32_t realLevelsCount) const;
};

}  // namespace Common::LevelConfig
