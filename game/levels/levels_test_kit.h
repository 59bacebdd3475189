#pragma once
/// Test kit of the level rules: a level configuration built from a small
/// asset in the packaged form, and a player save whose records a test sets.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/saves/user_save_data.h"
#include "engine/core/date_time.h"
#include "game/levels/level_config_data.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/config/test_payloads.h"

namespace Lettora::Scripts::Runtime::Levels::test_kit {

struct LevelRow {
  std::string id;
  std::string category;
  bool requireAd = false;
  int required = 0;
};

inline nlohmann::json Payload(int index, std::vector<std::string> words) {
  return {{"batch", "b1"},       {"index", index}, {"nbWords", words.size()}, {"nbLetters", 9}, {"theme", "Animals"},
          {"subTheme", "Pets"}, {"words", words}, {"treasureAmount", 2}};
}

/// The packaged form of a configuration: the levels in order, the categories in ring order.
inline nlohmann::json Asset(const std::vector<LevelRow>& levels, const std::vector<std::string>& categories) {
  nlohmann::json levelList = nlohmann::json::array();
  int index = 0;
  for (const LevelRow& row : levels) {
    levelList.push_back({{"LevelId", row.id},
                         {"CategoryId", row.category},
                         {"RequireAdDisplay", row.requireAd},
                         {"RequiredCompletedLevels", row.required},
                         {"Premium", false},
                         {"LevelConfigData", Payload(++index, {"CAT", "DOG"})}});
  }
  nlohmann::json categoryList = nlohmann::json::array();
  for (const std::string& id : categories) {
    categoryList.push_back(
        {{"CategoryId", id}, {"ParentId", ""}, {"ProductId", ""}, {"SoftCurrencyCost", 0}, {"CategoryConfigData", nlohmann::json::object()}});
  }
  return {{"Version", "1"}, {"LevelConfigurations", levelList}, {"CategoryConfigurations", categoryList}};
}

using Configuration = Common::LevelConfig::GameConfiguration<LevelConfigData, CategoryConfigurationData>;

inline std::shared_ptr<Configuration> Build(
    const nlohmann::json& asset,
    std::shared_ptr<Common::LevelConfig::IVirtualLevelGenerationService> generator =
        std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>()) {
  using Asset = Common::LevelConfig::GameConfigurationScriptableObject<LevelConfigData, CategoryConfigurationData>;
  return Common::LevelConfig::BuildGameConfiguration(Asset::FromJson(asset), std::move(generator), "en_US",
                                                     engine::core::DateTime(2026, 1, 1));
}

/// A save with one record per (id, status).
inline std::shared_ptr<User::UserSaveData<float>> Save(
    const std::vector<std::pair<std::string, User::UserLevelStatus>>& records) {
  auto save = User::UserSaveData<float>::CreateDefault();
  for (const auto& [id, status] : records) {
    save->SaveLevel(id, std::make_shared<User::LevelSaveData<float>>(status, 100.0f));
  }
  return save;
}

}  // namespace Lettora::Scripts::Runtime::Levels::test_kit
