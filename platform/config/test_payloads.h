#pragma once
/// Test kit of the level configuration: small level and category payloads
/// (the game's own payloads come with the level features) and a generator of
/// virtual levels that answers what the test sets.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/config/game_configuration.h"

namespace Common::LevelConfig::test_kit {

struct LevelPayload {
  std::vector<std::string> words;
  bool operator==(const LevelPayload&) const = default;
};
// Templates, so that only a file that reads a payload compiles the JSON reading
// (and includes <nlohmann/json.hpp>); the library finds them by argument lookup.
template <class Json>
void from_json(const Json& json, LevelPayload& payload) {
  json.at("words").get_to(payload.words);
}

struct CategoryPayload {};
template <class Json>
void from_json(const Json&, CategoryPayload&) {}

/// Answers `answer` (nothing when unset) and keeps every call's arguments.
class ScriptedVirtualLevels final : public IVirtualLevelGenerationService {
 public:
  Common::Optional<VirtualLevelInfo> GetVirtualLevelInfo(int32_t wantedIndex, int32_t realLevelsCount) override {
    calls.emplace_back(wantedIndex, realLevelsCount);
    if (!answer) return Common::Optionals::Empty<VirtualLevelInfo>();
    return Common::Optional<VirtualLevelInfo>(*answer, true);
  }
  std::optional<VirtualLevelInfo> answer;
  std::vector<std::pair<int32_t, int32_t>> calls;
};

}  // namespace Common::LevelConfig::test_kit
