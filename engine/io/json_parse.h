#pragma once
/// JSON text parsed by the one copy of the parser compiled in this library.
///
/// `nlohmann::json::parse` instantiates the whole parser in every file that
/// calls it (about 2.5 CPU-seconds of compile each); the game's files call
/// these instead. Each behaves exactly as the `parse` call it names.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::io {

class AssetHandle;

/// `nlohmann::json::parse(text)`: nlohmann's parse_error on malformed text.
nlohmann::json ParseJson(std::string_view text);

/// `nlohmann::json::parse(text, nullptr, false)`: a discarded value
/// (`is_discarded()`) for malformed text, no exception.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

/// A loaded asset's document: a JSON asset's value, or any other asset's
/// text parsed as ParseJson does (its parse_error on malformed text).
nlohmann::json JsonOf(const AssetHandle& handle);

}  // namespace engine::io
