/*
 * Converts between UTF-8 bytes and code points, with one strict decoder, DecodeUtf8, behind both
 * validation and UTF-16 counting. Those callers loop until the position reaches the end, so they
 * depend on each call moving it by at least one byte. Encoding goes through AppendUtf8, which
 * Latin1ToUtf8 calls once per input byte.
 */
#include "board/dictionary/utf8.h"

#include <cstdint>
#include <cstring>

namespace Lettora::Scripts::Runtime::Board {

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  const auto lead = static_cast<uint8_t>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t extra = 0;
  char32_t cp = 0;
  // Smallest code point that needs this many bytes: C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  // pos + extra is the sequence's last byte: E2 82 alone (0 + 2 >= 2) stops here, before a read
  // past the end.
  if (pos + extra >= text.size()) {
    ++pos;
    return kReplacementCharacter;
  }
  for (size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<uint8_t>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacementCharacter;
    }
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += extra + 1;
  return cp;
}

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    if (DecodeUtf8(text, pos) == kReplacementCharacter) {
      // U+FFFD itself is valid when it was really encoded (three bytes).
      if (pos - start != 3) return false;
    }
  }
  return true;
}

size_t AsciiPrefixLength(std::string_view text) {
  size_t pos = 0;
  for (uint64_t eight = 0; pos + 8 <= text.size(); pos += 8) {
    std::memcpy(&eight, text.data() + pos, sizeof eight);
    // A top bit set in any of the eight bytes ends the word steps; the byte loop below then finds
    // which, and covers a tail under eight bytes.
    if ((eight & 0x8080808080808080u) != 0) break;
  }
  while (pos < text.size() && static_cast<uint8_t>(text[pos]) < 0x80) ++pos;
  return pos;
}

size_t Utf16Length(std::string_view utf8) {
  // ASCII bytes are one unit each; only the rest needs decoding.
  size_t pos = AsciiPrefixLength(utf8);
  size_t units = pos;
  while (pos < utf8.size()) units += DecodeUtf8(utf8, pos) > 0xFFFF ? 2 : 1;
  return units;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  // Where char is signed, E9 would widen to a huge code point without the cast; with it, E9
  // becomes C3 A9.
  for (const char c : latin1) AppendUtf8(out, static_cast<uint8_t>(c));
  return out;
}

}  // namespace Lettora::Scripts::Runtime::Board
