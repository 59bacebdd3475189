#pragma once
/// Text helpers for UTF-8 strings that the game measures in UTF-16 code units
/// (name lengths, hash walks, one-byte length prefixes) and for case changes.
///
/// Malformed input never throws: each ill-formed UTF-8 sequence (its longest
/// valid prefix) and each unpaired surrogate becomes U+FFFD, as the platform's
/// encoders do, so lengths count what a round trip would produce.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::core {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

/// Code units of the UTF-16 form: 1 per character of the basic plane, 2 above it.
size_t Utf16Length(std::string_view utf8);
/// The code unit at an index of the UTF-16 form; throws std::out_of_range past the end.
char16_t Utf16At(std::string_view utf8, size_t index);
/// The UTF-8 text of UTF-16 units [start, start + length); throws
/// std::out_of_range when that reaches past the end. A cut through a surrogate
/// pair leaves U+FFFD for the half that was kept.
std::string Utf16Substring(std::string_view utf8, size_t start, size_t length);

/// Only A–Z and a–z change; every other byte stays as it is.
std::string AsciiToUpper(std::string_view text);
std::string AsciiToLower(std::string_view text);

/// Culture-independent case of every character (the Unicode simple case
/// mapping: é → É, ß stays ß), as the invariant culture does.
std::string ToUpperInvariant(std::string_view utf8);
std::string ToLowerInvariant(std::string_view utf8);

/// Orders two texts as the invariant culture does when told to ignore case:
/// by the root collation of the Unicode locale data at secondary strength, so
/// letter case counts for nothing while accents still do ("ÉTÉ" sorts between
/// "ETA" and "ETZ", "abc" equals "ABC"). Negative, zero or positive.
int CompareInvariantIgnoreCase(std::string_view a, std::string_view b);

/// Appends the UTF-8 form of a code point (U+FFFD for a surrogate or one past U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine::core
