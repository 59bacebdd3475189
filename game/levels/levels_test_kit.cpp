// Compiled once for every test target that uses the kit: the packaged-asset
// JSON and the configuration built from it.
#include "game/levels/levels_test_kit.h"

namespace Lettora::Scripts::Runtime::Levels::test_kit {

// Builds small level and category JSON, turns it into a game configuration, and prepares a player
// save for tests. Rows go through Asset, which calls Payload per level, and its result goes to
// Build; Save stands apart from that path. Nothing is kept between calls, so two tests can build
// different configurations side by side.
nlohmann::json Payload(int index, std::vector<std::string> words) {
  return {{"batch", "b1"},       {"index", index}, {"nbWords", words.size()}, {"nbLetters", 9}, {"theme", "Animals"},
          {"subTheme", "Pets"}, {"words", words}, {"treasureAmount", 2}};
}

nlohmann::json Asset(const std::vector<LevelRow>& levels, const std::vector<std::string>& categories) {
  nlohmann::json levelList = nlohmann::json::array();
  // Incremented before use, so payload indexes start at 1 and follow row order: the third row gets
  // index 3.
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

std::shared_ptr<Configuration> Build(const nlohmann::json& asset,
                                     std::shared_ptr<Common::LevelConfig::IVirtualLevelGenerationService> generator) {
  using Asset = Common::LevelConfig::GameConfigurationScriptableObject<LevelConfigData, CategoryConfigurationData>;
  // The language and date are constants, not the machine's locale or clock, so a run passes the
  // same values on whatever day it happens.
  return Common::LevelConfig::BuildGameConfiguration(Asset::FromJson(asset), std::move(generator), "en_US",
                                                     engine::core::DateTime(2026, 1, 1));
}

std::shared_ptr<User::UserSaveData<float>> Save(
    const std::vector<std::pair<std::string, User::UserLevelStatus>>& records) {
  auto save = User::UserSaveData<float>::CreateDefault();
  for (const auto& [id, status] : records) {
    // Every record gets the same 100.0f, so a test varies the status alone. An empty list leaves
    // the default save as created.
    save->SaveLevel(id, std::make_shared<User::LevelSaveData<float>>(status, 100.0f));
  }
  return save;
}

}  // namespace Lettora::Scripts::Runtime::Levels::test_kit
