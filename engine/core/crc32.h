#pragma once
/// CRC-32 (ISO-HDLC, the checksum zlib computes), and the signed id the
/// animator derives from a parameter name with it.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine::core {

/// `previous` continues a checksum over several pieces (0 to start).
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t previous = 0);
uint32_t Crc32(std::string_view bytes, uint32_t previous = 0);

/// The CRC-32 of the name's bytes read as a signed integer ("Show" → -1841531329).
int32_t Crc32Id(std::string_view name);

}  // namespace engine::core
