#pragma once
/// Random (version 4) GUIDs in the text form the game stores and sends:
/// 32 lower-case hexadecimal digits in groups 8-4-4-4-12, 36 characters.

#include <array>
#include <cstdint>
#include <string>

namespace engine::core {

class IRandom;

/// A new GUID from the operating system's random bytes (OpenSSL RAND_bytes), so
/// ids made on two devices in the same millisecond still differ. Throws
/// std::runtime_error when no random bytes can be had.
std::string NewGuid();

/// A GUID drawn from a seeded source: reproducible, for tests and tools only.
std::string NewGuid(IRandom& random);

/// The text of 16 bytes with the version (4) and variant (RFC 4122) bits set.
std::string GuidV4Text(std::array<uint8_t, 16> bytes);

}  // namespace engine::core
