#pragma once
/// Small UTF-8 helpers for the dictionary: code points, UTF-16 lengths, Latin-1 input.

#include <cstddef>
#include <string>
#include <string_view>

namespace Lettora::Scripts::Runtime::Board {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the code point at `pos` and moves `pos` past it. A malformed,
/// overlong or truncated sequence (or an encoded surrogate) yields U+FFFD and
/// consumes a single byte, so decoding always moves forward.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

/// True when every sequence of `text` decodes without replacement.
bool IsValidUtf8(std::string_view text);

/// Length of the run of ASCII bytes (below 0x80) that starts the text.
size_t AsciiPrefixLength(std::string_view text);

/// Number of UTF-16 units of the text: code points above U+FFFF count two,
/// every malformed byte counts one (it stands for one U+FFFD).
size_t Utf16Length(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t codePoint);

/// ISO-8859-1 bytes to UTF-8 (every byte is its own code point).
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace Lettora::Scripts::Runtime::Board
