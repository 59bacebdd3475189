#include "engine/io/json_parse.h"

#include <nlohmann/json.hpp>

namespace engine::io {

nlohmann::json ParseJson(std::string_view text) { return nlohmann::json::parse(text); }

nlohmann::json ParseJsonOrDiscarded(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

}  // namespace engine::io
