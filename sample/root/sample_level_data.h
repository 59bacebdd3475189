#pragma once
/// The sample game's level and category payloads and its rewarded-ad sources.
/// A sample level has no puzzle: its payload is only the name shown nowhere
/// but in the configuration files, so the files stay readable.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace SampleGame::Scripts::Levels {

struct LevelConfigData {
  std::string Name;
  bool operator==(const LevelConfigData&) const = default;
};
inline void from_json(const nlohmann::json& json, LevelConfigData& payload) {
  if (auto name = json.find("name"); name != json.end() && name->is_string()) payload.Name = name->get<std::string>();
}

struct CategoryConfigurationData {
  bool operator==(const CategoryConfigurationData&) const = default;
};
inline void from_json(const nlohmann::json&, CategoryConfigurationData&) {}

/// Where a rewarded ad was asked for.
enum class RewardedAdSourceType : int32_t { LevelUnlock = 0, InGameHint = 1, PostShop = 2, DailyReward = 3 };

}  // namespace SampleGame::Scripts::Levels
