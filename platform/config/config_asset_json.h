#pragma once
/// The stored form of configuration assets: one JSON document per asset,
/// packaged under its key, with the authored fields in their order.
///
///   {"type": "CommonConfigScriptableObject",
///    "unionParameters": [{"key": "k", "value": {"stringValue": "x{b}y", "intValue": 0, "floatValue": 0,
///                                               "boolValue": false, "objectValue": null, "valueType": 0}}]}
///   {"type": "SwitchBetweenConfigScriptableObject", "currentbundleId": "com.example.game",
///    "subconfigs": [{"bundleID": "com.example.game", "config": "<asset key>"}]}
///   {"type": "UnionConfigScriptableObject", "subconfigs": ["<asset key>", "<asset key>"]}
///
/// References ("objectValue", "config", "subconfigs") name other configuration
/// assets by key. An asset named twice is built once and shared. A missing
/// field of a value takes its empty value. Assets that refer to each other in
/// a cycle raise ConfigCycleException naming the chain of keys; any other bad
/// document raises ConfigAssetException naming the asset.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/config/config_asset.h"

namespace engine::io {
class IAssetLoader;
}

namespace Brovik::Config {

/// The document of an asset key, or null when there is none.
using ConfigDocumentLookup = std::function<const nlohmann::json*(std::string_view key)>;

/// Builds the asset of `key` and everything it refers to, each enabled once built.
std::shared_ptr<AbstractConfigScriptableObject> BuildConfigAsset(std::string_view key,
                                                                 const ConfigDocumentLookup& documents);

/// The same from packaged assets, each read at once (blocking, as the engine
/// loads the assets a scene lists); handles are released once read.
std::shared_ptr<AbstractConfigScriptableObject> LoadConfigAsset(engine::io::IAssetLoader& loader, std::string_view key);

}  // namespace Brovik::Config
