/*
 * Turns stored JSON documents into enabled configuration assets, depth first: the lookup supplies
 * a key's document, its type text picks the reader for that kind, and a referenced asset is
 * finished before the asset that holds it. Finished assets are kept by key and unfinished keys
 * form a path, which gives sharing and cycle detection. The packaged form only adds a lookup that
 * loads and caches documents, then runs the same build.
 */
#include "platform/config/config_asset_json.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/io/assets.h"
#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "platform/config/common_config.h"
#include "platform/config/composite_configs.h"

namespace Brovik::Config {

namespace {

using nlohmann::json;

class Builder {
 public:
  explicit Builder(const ConfigDocumentLookup& documents) : documents_(documents) {}

  std::shared_ptr<AbstractConfigScriptableObject> Build(std::string_view key) {
    // Finished assets are looked for before the open path, so two branches may refer to the same
    // asset without counting as a cycle.
    if (const auto it = built_.find(key); it != built_.end()) return it->second;
    for (size_t i = 0; i < open_.size(); ++i) {
      // With open_ holding a and b, a request for a matches at 0 and gives a -> b -> a; keys that
      // merely lead into the cycle are left out of the chain.
      if (open_[i] == key) {
        std::string chain;
        for (size_t j = i; j < open_.size(); ++j) chain += open_[j] + " -> ";
        throw ConfigCycleException("Configuration assets refer to each other in a cycle: " + chain + std::string(key));
      }
    }
    const json* document = documents_(key);
    if (document == nullptr) throw ConfigAssetException("Configuration asset '" + std::string(key) + "' not found");
    // Opened before the document is read, so that references met inside it see this key. A throw
    // leaves it open, so a Builder is not used again after a failure.
    open_.emplace_back(key);
    std::shared_ptr<AbstractConfigScriptableObject> asset;
    try {
      asset = FromDocument(std::string(key), *document);
    } catch (const json::exception& error) {
      // Only JSON library errors are wrapped here; a missing or malformed nested asset already
      // raises ConfigAssetException, which passes through with the inner asset's name.
      throw ConfigAssetException("Configuration asset '" + std::string(key) + "' is malformed: " + error.what());
    }
    // Enabled before it is stored, so an asset handed to a second holder already has its maps.
    asset->OnEnable();
    open_.pop_back();
    built_.emplace(std::string(key), asset);
    return asset;
  }

 private:
  std::shared_ptr<AbstractConfigScriptableObject> FromDocument(const std::string& key, const json& document) {
    const std::string type = document.at("type").get<std::string>();
    if (type == "CommonConfigScriptableObject") return Common(key, document);
    if (type == "SwitchBetweenConfigScriptableObject") return Switch(key, document);
    if (type == "UnionConfigScriptableObject") return Union(key, document);
    throw ConfigAssetException("Configuration asset '" + key + "' has the unknown type '" + type + "'");
  }

  std::shared_ptr<AbstractConfigScriptableObject> Common(const std::string& key, const json& document) {
    auto asset = std::make_shared<CommonConfigScriptableObject>(key);
    for (const json& entry : document.value("unionParameters", json::array())) {
      const json& stored = entry.at("value");
      auto value = std::make_shared<ValueUnion>();
      value->stringValue = stored.value("stringValue", std::string());
      value->intValue = engine::io::ReadJsonIntegerMemberOr<int32_t>(stored, "intValue", 0);
      value->floatValue = stored.value("floatValue", 0.0f);
      value->boolValue = stored.value("boolValue", false);
      // The reference is followed whatever valueType says, so a bad key here fails even a text
      // entry.
      if (const auto it = stored.find("objectValue"); it != stored.end() && !it->is_null()) {
        value->objectValue = Build(it->get<std::string>());
      }
      // The range is checked before the cast: 9 fits 32 bits but lies outside 0 to 4.
      const int32_t type = engine::io::ReadJsonIntegerMemberOr<int32_t>(stored, "valueType", 0);
      if (type < 0 || type > 4) {
        throw ConfigAssetException("Configuration asset '" + key + "' has the unknown value type " +
                                   std::to_string(type));
      }
      value->valueType = static_cast<ValueTypeEnum>(type);
      asset->UnionParameters().push_back({entry.at("key").get<std::string>(), std::move(value)});
    }
    return asset;
  }

  std::shared_ptr<AbstractConfigScriptableObject> Switch(const std::string& key, const json& document) {
    auto asset = std::make_shared<SwitchBetweenConfigScriptableObject>(key);
    asset->CurrentbundleId(document.value("currentbundleId", std::string()));
    std::vector<BundleIdToAbstractConfig> subconfigs;
    for (const json& entry : document.value("subconfigs", json::array())) {
      // Sub-configurations of every listed bundle id are built, not just the current one's, so
      // each needs a sound document.
      subconfigs.push_back({entry.at("bundleID").get<std::string>(), Build(entry.at("config").get<std::string>())});
    }
    asset->Subconfigs(std::move(subconfigs));
    return asset;
  }

  std::shared_ptr<AbstractConfigScriptableObject> Union(const std::string& key, const json& document) {
    auto asset = std::make_shared<UnionConfigScriptableObject>(key);
    for (const json& entry : document.value("subconfigs", json::array())) {
      asset->Subconfigs().push_back(Build(entry.get<std::string>()));
    }
    return asset;
  }

  const ConfigDocumentLookup& documents_;
  std::map<std::string, std::shared_ptr<AbstractConfigScriptableObject>, std::less<>> built_;
  std::vector<std::string> open_;
};

}  // namespace

std::shared_ptr<AbstractConfigScriptableObject> BuildConfigAsset(std::string_view key,
                                                                 const ConfigDocumentLookup& documents) {
  Builder builder(documents);
  return builder.Build(key);
}

std::shared_ptr<AbstractConfigScriptableObject> LoadConfigAsset(engine::io::IAssetLoader& loader,
                                                                std::string_view key) {
  // Map nodes stay in place as documents are added, so the pointer Build holds for an outer asset
  // survives the loads of nested ones.
  std::map<std::string, json, std::less<>> read;
  const ConfigDocumentLookup lookup = [&](std::string_view wanted) -> const json* {
    if (const auto it = read.find(wanted); it != read.end()) return &it->second;
    auto handle = loader.LoadAsync(wanted);
    handle->WaitForCompletion();
    if (!handle->Succeeded()) {
      throw ConfigAssetException("Configuration asset '" + std::string(wanted) +
                                 "' cannot be loaded: " + handle->Error());
    }
    json document;
    try {
      document = engine::io::JsonOf(*handle);
    } catch (const json::exception& error) {
      throw ConfigAssetException("Configuration asset '" + std::string(wanted) + "' is not JSON: " + error.what());
    }
    handle->Release();
    return &read.emplace(std::string(wanted), std::move(document)).first->second;
  };
  return BuildConfigAsset(key, lookup);
}

}  // namespace Brovik::Config
