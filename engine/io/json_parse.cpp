/*
 * Turns text or a loaded asset into a JSON document; an asset already of kind Json hands over its
 * document without a second parse.
 */
#include "engine/io/json_parse.h"

#include <nlohmann/json.hpp>

#include "engine/io/assets.h"

namespace engine::io {

nlohmann::json ParseJson(std::string_view text) { return nlohmann::json::parse(text); }

nlohmann::json ParseJsonOrDiscarded(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

nlohmann::json JsonOf(const AssetHandle& handle) {
  if (handle.Kind() == AssetKind::Json) return handle.Json();
  return ParseJson(handle.Text());
}

}  // namespace engine::io
