#pragma once
/// Gzip framing of the analytics batch files (RFC 1952, one member, the
/// library's default level): the bytes on disk are the bytes uploaded.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Brovik::Analytics::Helpers {

std::vector<uint8_t> Compress(std::span<const uint8_t> data);
/// None for anything that is not one whole gzip stream.
std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> data);

}  // namespace Brovik::Analytics::Helpers
