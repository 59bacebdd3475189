/*
 * Converts text between UTF-8 and UTF-16, indexes UTF-8 by UTF-16 units, and changes or compares
 * case without regard to the user's locale. Reading of UTF-8 here goes through DecodeUtf8, apart
 * from the ASCII helpers and the collator, so lengths, indexes and conversions agree even on
 * ill-formed input. Bad input is replaced by U+FFFD and not reported; exceptions are kept for
 * positions past the end and for collation failures.
 */
#include "engine/core/text.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

#include <memory>
#include <stdexcept>

namespace engine::core {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes one code point at `pos` and moves past it; an ill-formed sequence
/// yields U+FFFD and moves past its longest valid prefix (at least one byte).
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra;
  // These bounds apply to the first continuation byte only, and the loop widens them again after
  // it. Narrowing them for E0 and F0 rejects overlong forms.
  unsigned char low = 0x80, high = 0xBF;
  char32_t cp;
  // C0 and C1 are left out because they could only begin overlong encodings of ASCII.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2, cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3, cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    ++pos;
    return kReplacement;
  }
  ++pos;
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size()) return kReplacement;
    const unsigned char b = byte(pos);
    // The offending byte is not consumed, so it is decoded afresh on the next call: E2 82 41 gives
    // U+FFFD and then "A".
    if (b < low || b > high) return kReplacement;
    low = 0x80, high = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

template <typename Fn>
void ForEachCodePoint(std::string_view utf8, Fn&& fn) {
  size_t pos = 0;
  while (pos < utf8.size()) fn(DecodeUtf8(utf8, pos));
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // For U+1F600 the remainder is 0xF600; its upper ten bits give D83D and its lower ten DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Maps one code point to exactly one other, so mappings that grow the text are out of reach.
// Ill-formed bytes reach the map as U+FFFD.
template <typename Map>
std::string MapCodePoints(std::string_view utf8, Map&& map) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&](char32_t cp) { AppendUtf8(out, static_cast<char32_t>(map(static_cast<UChar32>(cp)))); });
  return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  // Replacing surrogates and values past U+10FFFF here keeps the output well-formed whatever the
  // callers pass.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC splits into 2, 02 and 2C (hexadecimal), giving the bytes E2 82 AC.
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

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // UTF-16 never needs more units than the UTF-8 had bytes, so this reservation is enough.
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&](char32_t cp) { AppendUtf16(out, cp); });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char32_t u = utf16[i];
    // The bounds check comes before the read of the next unit, so a high surrogate at the very end
    // counts as lone.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
    }
  }
  return out;
}

size_t Utf16Length(std::string_view utf8) {
  size_t n = 0;
  ForEachCodePoint(utf8, [&](char32_t cp) { n += cp >= 0x10000 ? 2 : 1; });
  return n;
}

// Decodes from the start on each call, so the cost grows with index; to visit many units, convert
// once with Utf8ToUtf16.
char16_t Utf16At(std::string_view utf8, size_t index) {
  size_t pos = 0, unit = 0;
  while (pos < utf8.size()) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    if (cp < 0x10000) {
      if (unit == index) return static_cast<char16_t>(cp);
      ++unit;
    } else {
      if (unit == index) return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      // The index may name the second half of a pair, which is returned by itself as a low
      // surrogate.
      if (unit + 1 == index) return static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      unit += 2;
    }
  }
  throw std::out_of_range("index: past the end of the text");
}

std::string Utf16Substring(std::string_view utf8, size_t start, size_t length) {
  const std::u16string units = Utf8ToUtf16(utf8);
  // Comparing length with what remains avoids start + length, which could wrap around for a huge
  // length.
  if (start > units.size() || length > units.size() - start) {
    throw std::out_of_range("length: start and length reach past the end of the text");
  }
  // A cut through the middle of a surrogate pair leaves a lone half, which comes back as U+FFFD.
  return Utf16ToUtf8(std::u16string_view(units).substr(start, length));
}

// Works on bytes: those of multi-byte sequences fall outside a to z, so non-ASCII letters pass
// through unchanged.
std::string AsciiToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string AsciiToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

int CompareInvariantIgnoreCase(std::string_view a, std::string_view b) {
  // A collator may not be shared between threads; each thread opens its own once.
  struct Closer {
    void operator()(UCollator* c) const { ucol_close(c); }
  };
  // If opening fails, the exception leaves the variable uninitialised, and the thread's next call
  // tries again.
  thread_local const std::unique_ptr<UCollator, Closer> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("", &status);
    if (U_FAILURE(status)) throw std::runtime_error("the root collation is not available");
    // Secondary strength ignores case but still tells accents apart: "a" equals "A" and differs
    // from "á".
    ucol_setStrength(c, UCOL_SECONDARY);
    return std::unique_ptr<UCollator, Closer>(c);
  }();
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = ucol_strcollUTF8(collator.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                                              static_cast<int32_t>(b.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("text could not be collated");
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

// ICU's simple mappings take no locale and keep one code point for one, so "ß" stays "ß" and does
// not become "SS".
std::string ToUpperInvariant(std::string_view utf8) { return MapCodePoints(utf8, u_toupper); }
std::string ToLowerInvariant(std::string_view utf8) { return MapCodePoints(utf8, u_tolower); }

}  // namespace engine::core
