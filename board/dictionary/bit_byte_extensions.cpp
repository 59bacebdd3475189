#include "board/dictionary/bit_byte_extensions.h"

#include "board/dictionary/utf8.h"

namespace Lettora::Scripts::Runtime::Board {

void BitByteExtensions::EncodeWord(std::string_view word, std::vector<uint8_t>& out) {
  out.clear();
  size_t pos = 0;
  while (pos < word.size()) {
    const auto byte = static_cast<uint8_t>(word[pos]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++pos;
      continue;
    }
    // Outside ASCII every UTF-16 unit becomes '?': a code point above U+FFFF is two units.
    const char32_t cp = DecodeUtf8(word, pos);
    out.push_back('?');
    if (cp > 0xFFFF) out.push_back('?');
  }
  out.push_back(0);
}

std::vector<bool> BitByteExtensions::ToBoolList(std::string_view word) {
  std::vector<uint8_t> bytes;
  EncodeWord(word, bytes);
  std::vector<bool> bits;
  bits.reserve(bytes.size() * 8);
  for (const uint8_t byte : bytes) {
    for (int bit = 7; bit >= 0; --bit) bits.push_back(((byte >> bit) & 1) != 0);
  }
  return bits;
}

std::vector<uint8_t> BitByteExtensions::ToByteArray(const std::vector<bool>& bools) {
  std::vector<uint8_t> bytes((bools.size() + 7) / 8, 0);
  for (size_t i = 0; i < bools.size(); ++i) {
    if (bools[i]) bytes[i / 8] |= static_cast<uint8_t>(0x80u >> (i % 8));
  }
  return bytes;
}

}  // namespace Lettora::Scripts::Runtime::Board
