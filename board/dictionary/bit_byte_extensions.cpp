#include "board/dictionary/bit_byte_extensions.h"

#include "board/dictionary/utf8.h"

namespace Lettora::Scripts::Runtime::Board {

void BitByteExtensions::EncodeWord(std::string_view word, std::vector<uint8_t>& out) {
  // Every lookup comes through here. ASCII bytes encode as themselves: copy
  // and check them in one pass, so an ASCII word costs one short loop.
  // (Raw pointers and a counter of its own: a byte store may alias the
  // vector's fields and anything whose address is taken, such as `pos` below,
  // which would otherwise be reloaded on every byte.)
  const size_t size = word.size();
  out.resize(size + 1);
  const char* from = word.data();
  uint8_t* to = out.data();
  size_t ascii = 0;
  for (; ascii < size; ++ascii) {
    const auto byte = static_cast<uint8_t>(from[ascii]);
    if (byte >= 0x80) break;
    to[ascii] = byte;
  }
  if (ascii == size) {
    to[size] = 0;
    return;
  }
  out.resize(ascii);
  size_t pos = ascii;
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
