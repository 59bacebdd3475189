#pragma once
/// The packaged form of the level configurations and how a model is built
/// from it. Each configuration is one JSON packaged asset
/// ("gameConfiguration-<lang>", "dailyGameConfiguration-<lang>") whose members
/// are the authored fields, in this order:
///
///   {"Version": "1",
///    "LevelConfigurations": [{"LevelId": "en_1", "CategoryId": "animals", "RequireAdDisplay": false,
///                             "RequiredCompletedLevels": 0, "Premium": false, "LevelConfigData": {...}}],
///    "CategoryConfigurations": [{"CategoryId": "animals", "ParentId": "", "ProductId": "",
///                                "SoftCurrencyCost": 0, "CategoryConfigData": {}}]}
///
///   {"Version": "1", "LevelConfigurations": [{"LevelId": "d_20240101", "Date": "2024-01-01",
///                                             "LevelConfigData": {...}}]}
///
/// Every member is required. The payloads are read with nlohmann's
/// `get<T>()` (an `from_json` or `adl_serializer` of the payload type), copied
/// out of the document and shared by the levels, so the document can be
/// released once the model is built. A broken asset raises
/// GameConfigurationAssetException (or the JSON reader's error) naming what is wrong.

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/date_format.h"
#include "engine/io/json_read.h"
#include "platform/config/game_configuration.h"

namespace Common::LevelConfig {

class GameConfigurationAssetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class TLevelConfigData>
struct LevelConfigurationSerializable {
  std::string LevelId;
  std::string CategoryId;
  bool RequireAdDisplay = false;
  int32_t RequiredCompletedLevels = 0;
  bool Premium = false;
  std::shared_ptr<const TLevelConfigData> LevelConfigData;
};

template <class TCategoryConfigData>
struct CategoryConfigurationSerializable {
  std::string CategoryId;
  /// Carried by the format, read by nothing.
  std::string ParentId;
  std::string ProductId;
  int32_t SoftCurrencyCost = 0;
  std::shared_ptr<const TCategoryConfigData> CategoryConfigData;
};

template <class TLevelConfigData, class TCategoryConfigData>
struct GameConfigurationScriptableObject {
  std::string Version;
  std::vector<LevelConfigurationSerializable<TLevelConfigData>> LevelConfigurations;
  std::vector<CategoryConfigurationSerializable<TCategoryConfigData>> CategoryConfigurations;

  static GameConfigurationScriptableObject FromJson(const nlohmann::json& document);
};

template <class TLevelConfigData>
struct DailyLevelConfigurationSerializable {
  std::string LevelId;
  /// "yyyy-MM-dd", invariant culture.
  std::string Date;
  std::shared_ptr<const TLevelConfigData> LevelConfigData;
};

template <class TLevelConfigData>
struct DailyGameConfigurationScriptableObject {
  std::string Version;
  std::vector<DailyLevelConfigurationSerializable<TLevelConfigData>> LevelConfigurations;

  static DailyGameConfigurationScriptableObject FromJson(const nlohmann::json& document);
};

/// Categories in a ring (a repeated category id replaces the earlier one in
/// its place), levels 1..n in asset order, each in its category's list, dated
/// `today`. Refuses an asset without a level or a category, a level whose
/// category is not configured, and a repeated level id.
template <class TLevelConfigData, class TCategoryConfigData>
std::shared_ptr<GameConfiguration<TLevelConfigData, TCategoryConfigData>> BuildGameConfiguration(
    const GameConfigurationScriptableObject<TLevelConfigData, TCategoryConfigData>& asset,
    std::shared_ptr<IVirtualLevelGenerationService> virtualLevelService, std::string lang,
    const engine::core::DateTime& today);

/// Daily levels dated by their "yyyy-MM-dd" text. Refuses a date that does not
/// parse and a repeated level id.
template <class TLevelConfigData>
std::shared_ptr<DailyGameConfiguration<TLevelConfigData>> BuildDailyGameConfiguration(
    const DailyGameConfigurationScriptableObject<TLevelConfigData>& asset, std::string lang);

// ---- template definitions ----

namespace detail {

template <class T>
std::shared_ptr<const T> ReadPayload(const nlohmann::json& entry, const char* member) {
  return std::make_shared<const T>(entry.at(member).template get<T>());
}

}  // namespace detail

template <class TLevelConfigData, class TCategoryConfigData>
GameConfigurationScriptableObject<TLevelConfigData, TCategoryConfigData>
GameConfigurationScriptableObject<TLevelConfigData, TCategoryConfigData>::FromJson(const nlohmann::json& document) {
  GameConfigurationScriptableObject asset;
  asset.Version = document.at("Version").get<std::string>();
  for (const nlohmann::json& entry : document.at("LevelConfigurations")) {
    LevelConfigurationSerializable<TLevelConfigData> level;
    level.LevelId = entry.at("LevelId").get<std::string>();
    level.CategoryId = entry.at("CategoryId").get<std::string>();
    level.RequireAdDisplay = entry.at("RequireAdDisplay").get<bool>();
    level.RequiredCompletedLevels = engine::io::ReadJsonIntegerMember<int32_t>(entry, "RequiredCompletedLevels");
    level.Premium = entry.at("Premium").get<bool>();
    level.LevelConfigData = detail::ReadPayload<TLevelConfigData>(entry, "LevelConfigData");
    asset.LevelConfigurations.push_back(std::move(level));
  }
  for (const nlohmann::json& entry : document.at("CategoryConfigurations")) {
    CategoryConfigurationSerializable<TCategoryConfigData> category;
    category.CategoryId = entry.at("CategoryId").get<std::string>();
    category.ParentId = entry.at("ParentId").get<std::string>();
    category.ProductId = entry.at("ProductId").get<std::string>();
    category.SoftCurrencyCost = engine::io::ReadJsonIntegerMember<int32_t>(entry, "SoftCurrencyCost");
    category.CategoryConfigData = detail::ReadPayload<TCategoryConfigData>(entry, "CategoryConfigData");
    asset.CategoryConfigurations.push_back(std::move(category));
  }
  return asset;
}

template <class TLevelConfigData>
DailyGameConfigurationScriptableObject<TLevelConfigData>
DailyGameConfigurationScriptableObject<TLevelConfigData>::FromJson(const nlohmann::json& document) {
  DailyGameConfigurationScriptableObject asset;
  asset.Version = document.at("Version").get<std::string>();
  for (const nlohmann::json& entry : document.at("LevelConfigurations")) {
    DailyLevelConfigurationSerializable<TLevelConfigData> level;
    level.LevelId = entry.at("LevelId").get<std::string>();
    level.Date = entry.at("Date").get<std::string>();
    level.LevelConfigData = detail::ReadPayload<TLevelConfigData>(entry, "LevelConfigData");
    asset.LevelConfigurations.push_back(std::move(level));
  }
  return asset;
}

template <class TLevelConfigData, class TCategoryConfigData>
std::shared_ptr<GameConfiguration<TLevelConfigData, TCategoryConfigData>> BuildGameConfiguration(
    const GameConfigurationScriptableObject<TLevelConfigData, TCategoryConfigData>& asset,
    std::shared_ptr<IVirtualLevelGenerationService> virtualLevelService, std::string lang,
    const engine::core::DateTime& today) {
  using Category = std::shared_ptr<ICategoryConfiguration<TLevelConfigData, TCategoryConfigData>>;
  using Level = std::shared_ptr<ILevelConfiguration<TLevelConfigData>>;
  if (asset.CategoryConfigurations.empty()) {
    throw GameConfigurationAssetException("the configuration has no category");
  }
  if (asset.LevelConfigurations.empty()) throw GameConfigurationAssetException("the configuration has no level");

  using Member = CategoryConfiguration<TLevelConfigData, TCategoryConfigData>;
  // A repeated id replaces the earlier category in its place (and index), so
  // the ring, the indexes and the table agree.
  std::vector<std::unique_ptr<Member>> members;
  members.reserve(asset.CategoryConfigurations.size());
  std::unordered_map<std::string, size_t> positions;
  for (const auto& entry : asset.CategoryConfigurations) {
    const auto [found, added] = positions.try_emplace(entry.CategoryId, members.size());
    if (added) members.emplace_back();
    members[found->second] =
        std::make_unique<Member>(static_cast<int32_t>(found->second) + 1, entry.CategoryId, entry.SoftCurrencyCost,
                                 entry.CategoryConfigData, std::vector<Level>{}, entry.ProductId);
  }
  typename GameConfiguration<TLevelConfigData, TCategoryConfigData>::CategoryTable categories;
  categories.Reserve(members.size());
  for (Category& category : Member::MakeRing(std::move(members))) {
    const std::string id = category->Id();
    categories.Add(id, std::move(category));
  }

  std::vector<Level> levels;
  levels.reserve(asset.LevelConfigurations.size());
  int32_t position = 1;
  for (const auto& entry : asset.LevelConfigurations) {
    if (!categories.Contains(entry.CategoryId)) {
      throw GameConfigurationAssetException("the level \"" + entry.LevelId + "\" names the category \"" +
                                            entry.CategoryId + "\", which is not configured");
    }
    Level level = std::make_shared<LevelConfiguration<TLevelConfigData>>(
        position++, entry.LevelId, entry.CategoryId, LevelType::Classic, today, 0, false, entry.LevelConfigData,
        entry.RequireAdDisplay, entry.RequiredCompletedLevels, entry.Premium);
    levels.push_back(level);
    categories.At(entry.CategoryId)->Levels().push_back(std::move(level));
  }
  return std::make_shared<GameConfiguration<TLevelConfigData, TCategoryConfigData>>(
      asset.Version, std::move(levels), std::move(categories), std::move(virtualLevelService), std::move(lang));
}

template <class TLevelConfigData>
std::shared_ptr<DailyGameConfiguration<TLevelConfigData>> BuildDailyGameConfiguration(
    const DailyGameConfigurationScriptableObject<TLevelConfigData>& asset, std::string lang) {
  typename DailyGameConfiguration<TLevelConfigData>::LevelTable table;
  table.Reserve(asset.LevelConfigurations.size());
  int32_t position = 1;
  for (const auto& entry : asset.LevelConfigurations) {
    const auto date = engine::core::TryParseDateTimeExact(entry.Date, "yyyy-MM-dd", engine::core::Culture::Invariant());
    if (!date) {
      throw GameConfigurationAssetException("the daily level \"" + entry.LevelId + "\" has the date \"" + entry.Date +
                                            "\", which is not a valid yyyy-MM-dd date");
    }
    table.Add(entry.LevelId, std::make_shared<LevelConfiguration<TLevelConfigData>>(
                                 position++, entry.LevelId, "", LevelType::DailyPuzzle, *date, 0, false,
                                 entry.LevelConfigData, false, 0, false));
  }
  return std::make_shared<DailyGameConfiguration<TLevelConfigData>>(std::move(lang), asset.Version, std::move(table));
}

}  // namespace Common::LevelConfig
