/*
 * Turns 16 random bytes, from OpenSSL or from a given generator, into GUID text; both NewGuid
 * overloads end in GuidV4Text, which fixes the marker bits and the layout.
 */
#include "engine/core/guid.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "engine/core/random.h"

namespace engine::core {

std::string GuidV4Text(std::array<uint8_t, 16> bytes) {
  // Only the marker bits are replaced: 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

std::string NewGuid() {
  std::array<uint8_t, 16> bytes{};
  // Only 1 means success; without this check a failure could pass off the zeroed array as an id.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("NewGuid: the system gave no random bytes");
  }
  return GuidV4Text(bytes);
}

std::string NewGuid(IRandom& random) {
  std::array<uint8_t, 16> bytes{};
  random.NextBytes(bytes);
  return GuidV4Text(bytes);
}

}  // namespace engine::core
