#pragma once
/// Test kit of the level rules: a level configuration built from a small
/// asset in the packaged form, and a player save whose records a test sets.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "engine/core/date_time.h"
#include "shared/levels/level_config_data.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/config/test_payloads.h"

namespace Lettora::Scripts::Runtime::Levels::test_kit {

struct LevelRow {
  std::string id;
  std::string category;
  bool requireAd = false;
  int required = 0;
};

nlohmann::json Payload(int index, std::vector<std::string> words);

/// The packaged form of a configuration: the levels in order, the categories in ring order.
nlohmann::json Asset(const std::vector<LevelRow>& levels, const std::vector<std::string>& categories);

using Configuration = Common::LevelConfig::GameConfiguration<LevelConfigData, CategoryConfigurationData>;

std::shared_ptr<Configuration> Build(
    const nlohmann::json& asset,
    std::shared_ptr<Common::LevelConfig::IVirtualLevelGenerationService> generator =
        std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>());

/// A save with one record per (id, status).
std::shared_ptr<::User::UserSaveData<float>> Save(
    const std::vector<std::pair<std::string, ::User::UserLevelStatus>>& records);

}  // namespace Lettora::Scripts::Runtime::Levels::test_kit
