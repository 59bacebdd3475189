/*
 * Computes CRC-32 checksums over bytes or text with zlib, and turns a name's checksum into a
 * signed id.
 */
#include "engine/core/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine::core {

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t previous) {
  // Starting from previous lets pieces chain, and empty input returns previous unchanged.
  uLong crc = previous;
  const uint8_t* data = bytes.data();
  size_t left = bytes.size();
  // zlib takes a 32-bit length per call.
  while (left > 0) {
    const auto chunk = static_cast<uInt>(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

uint32_t Crc32(std::string_view bytes, uint32_t previous) {
  return Crc32(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), previous);
}

// "Show" gives 2453435967, which is above the signed range and wraps by 2^32 to -1841531329.
int32_t Crc32Id(std::string_view name) { return static_cast<int32_t>(Crc32(name)); }

}  // namespace engine::core
