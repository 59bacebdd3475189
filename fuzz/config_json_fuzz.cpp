// Configuration JSON: the configuration assets (common, switch and union
// documents that refer to each other by key, values with "{key}"
// placeholders) and the level configurations ("gameConfiguration-<lang>",
// "dailyGameConfiguration-<lang>" with the shipped level payload). An input
// is one JSON document:
//   - with "Version": a game configuration and a daily one, built as the
//     loader builds them, then walked: every level, the category ring, the
//     daily levels by date;
//   - with "type": one configuration asset under the key "root";
//   - any other object: a package of configuration assets by key, each built.
// Only the readers' documented errors may come out; the category ring must
// always lead to categories of the same configuration.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "foundations/result/argument_errors.h"
#include "fuzz/fuzz_support.h"
#include "platform/config/config_asset.h"
#include "platform/config/config_asset_json.h"
#include "platform/config/game_configuration_asset.h"
#include "platform/config/key_errors.h"
#include "tools/content_check/level_payload.h"

namespace {

using nlohmann::json;
namespace Levels = Common::LevelConfig;
using Velmora::ContentCheck::CategoryPayload;
using Velmora::ContentCheck::LevelPayload;

constexpr size_t kMostAssets = 8;
constexpr size_t kMostKeys = 32;

class NoVirtualLevels final : public Levels::IVirtualLevelGenerationService {
 public:
  Common::Optional<Levels::VirtualLevelInfo> GetVirtualLevelInfo(int32_t, int32_t) override {
    return Common::Optionals::Empty<Levels::VirtualLevelInfo>();
  }
};

void WalkGame(const Levels::GameConfiguration<LevelPayload, CategoryPayload>& game) {
  for (const auto& [id, category] : game.CategoryConfigurations()) {
    for (const auto& neighbour : {category->NextCategory(), category->PreviousCategory()}) {
      if (!neighbour) velmora::fuzz::Broken("a category's neighbour in the ring is null");
      if (!game.ContainsCategory(neighbour->Id()) || game.GetCategoryConfiguration(neighbour->Id()) != neighbour) {
        velmora::fuzz::Broken("a category's neighbour is not a category of its configuration");
      }
    }
    category->LocalizationKeyName();
  }
  const auto count = static_cast<int32_t>(game.LevelConfigurationsList().size());
  for (int32_t index = 0; index <= count + 1; ++index) {
    if (!game.GetLevelConfiguration(index)) velmora::fuzz::Broken("a level index answered a null level");
    game.TryGetNextLevel(index);
  }
}

void BuildLevels(const json& document) {
  try {
    const auto asset = Levels::GameConfigurationScriptableObject<LevelPayload, CategoryPayload>::FromJson(document);
    const auto game = Levels::BuildGameConfiguration(asset, std::make_shared<NoVirtualLevels>(), "en_US",
                                                     engine::core::DateTime(2026, 1, 1));
    WalkGame(*game);
  } catch (const json::exception&) {
  } catch (const Levels::GameConfigurationAssetException&) {
  } catch (const Common::DuplicateKeyException&) {
  }
  try {
    const auto daily = Levels::BuildDailyGameConfiguration(
        Levels::DailyGameConfigurationScriptableObject<LevelPayload>::FromJson(document), "en_US");
    for (const auto& [id, level] : daily->LevelsById().Entries()) {
      try {
        if (level->Date().Year() < 9998) daily->GetDailyPuzzleForDate(level->Date().AddDays(400), 0);
        daily->GetDailyPuzzleForDate(level->Date(), 1);
      } catch (const Brovik::Common::ArgumentOutOfRangeException&) {
        // A day missing before the last configured one.
      }
    }
  } catch (const json::exception&) {
  } catch (const Levels::GameConfigurationAssetException&) {
  } catch (const Common::DuplicateKeyException&) {
  }
}

void ReadValues(const Brovik::Config::AbstractConfigScriptableObject& asset, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    try {
      if (!asset.HasKey(key)) continue;
      asset.GetString(key);
      asset.GetInt(key);
      asset.GetFloat(key);
      asset.GetBoolean(key);
      asset.GetObject(key);
    } catch (const Brovik::Config::ConfigAssetException&) {
      // Placeholders that lead back to themselves.
    } catch (const Common::KeyNotFoundException&) {
      // A placeholder naming a key the configuration lacks.
    }
  }
}

void BuildAssets(const json& package) {
  // Every key named by an entry of any document, to read back from each asset.
  std::vector<std::string> keys;
  for (const auto& [name, document] : package.items()) {
    if (!document.is_object()) continue;
    const auto entries = document.find("unionParameters");
    if (entries == document.end() || !entries->is_array()) continue;
    for (const json& entry : *entries) {
      if (keys.size() < kMostKeys && entry.is_object() && entry.contains("key") && entry["key"].is_string()) {
        keys.push_back(entry["key"].get<std::string>());
      }
    }
  }
  keys.push_back("absent");

  const Brovik::Config::ConfigDocumentLookup lookup = [&package](std::string_view key) -> const json* {
    const auto found = package.find(key);
    return found == package.end() ? nullptr : &*found;
  };
  size_t built = 0;
  for (const auto& [name, document] : package.items()) {
    if (built++ == kMostAssets) break;
    try {
      ReadValues(*Brovik::Config::BuildConfigAsset(name, lookup), keys);
    } catch (const Brovik::Config::ConfigAssetException&) {
      // A bad document, a missing reference or a cycle, named in the text.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const json document = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) return 0;
  if (document.contains("Version")) {
    BuildLevels(document);
  } else if (document.contains("type")) {
    BuildAssets(json{{"root", document}});
  } else {
    BuildAssets(document);
  }
  return 0;
}
