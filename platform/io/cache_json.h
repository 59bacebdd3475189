#pragma once
/// The JSON form of the cache file: {"d":[{"v":...,"i":...,"t":...}]}, compact,
/// members in that order. "v" is written and read by the item type's own
/// nlohmann to_json/from_json (declared by the game-service clients).

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "platform/io/cache_item.h"

namespace Brovik::Common::Cache::LocalCache::Internal {

/// Appends one item's object to `out`.
template <class T>
void AppendCacheItemJson(std::string& out, const T& value, int32_t id, int64_t insertTimestamp) {
  out += "{\"v\":";
  out += nlohmann::json(value).dump();
  out += ",\"i\":";
  out += std::to_string(id);
  out += ",\"t\":";
  out += std::to_string(insertTimestamp);
  out += '}';
}

/// The file's JSON for a range of CacheItem<T> (or anything with v, i and t).
template <class Items>
std::string CacheSaveToJson(const Items& items) {
  std::string out = "{\"d\":[";
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    AppendCacheItemJson(out, item.v, item.i, item.t);
  }
  out += "]}";
  return out;
}

/// Parses the file's JSON; raises on text that is not a cache file, and on one
/// whose items repeat an id (the cache's order of eviction rests on unique ids).
template <class T>
CacheSave<T> CacheSaveFromJson(const std::string& text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  const nlohmann::json& data = json.at("d");
  if (!data.is_array()) throw nlohmann::json::type_error::create(302, "\"d\" is not an array", &data);
  CacheSave<T> save;
  save.d.reserve(data.size());
  std::unordered_set<int32_t> ids;
  ids.reserve(data.size());
  for (const nlohmann::json& entry : data) {
    const int32_t id = engine::io::ReadJsonIntegerMember<int32_t>(entry, "i");
    if (!ids.insert(id).second) throw nlohmann::json::other_error::create(501, "\"i\" repeats an id", &entry);
    save.d.emplace_back(entry.at("v").get<T>(), id, engine::io::ReadJsonIntegerMember<int64_t>(entry, "t"));
  }
  return save;
}

}  // namespace Brovik::Common::Cache::LocalCache::Internal
