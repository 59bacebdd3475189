#pragma once
/// The sample game's level and category payloads and its rewarded-ad sources.
/// A sample level has no puzzle: its payload is only the name shown nowhere
/// but in the configuration files, so the files stay readable.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace SampleGame::Scripts::Levels {

struct LevelConfigData {
  std::string Name;
  bool operator==(const LevelConfigData&) const = default;
};
// Templates, so that only a file that reads a payload compiles the JSON reading
// (and includes <nlohmann/json.hpp>); the library finds them by argument lookup.
template <class Json>
void from_json(const Json& json, LevelConfigData& payload) {
  if (auto name = json.find("name"); name != json.end() && name->is_string()) {
    payload.Name = name->template get<std::string>();
  }
}

struct CategoryConfigurationData {
  bool operator==(const CategoryConfigurationData&) const = default;
};
template <class Json>
void from_json(const Json&, CategoryConfigurationData&) {}

/// Where a rewarded ad was asked for.
enum class RewardedAdSourceType : int32_t { LevelUnlock = 0, InGameHint = 1, PostShop = 2, DailyReward = 3 };

}  // namespace SampleGame::Scripts::Levels
