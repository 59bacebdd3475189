/*
 * Checks the text helpers against tables of literal inputs and expected results. Well-formed text
 * is converted both ways and its measured length compared with the converted size, so the three
 * functions have to agree. Malformed text is checked for the exact number of replacement
 * characters. The other tests cover code unit access, case mapping and the sign of the ordering.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::core {
namespace {

TEST(Utf16, ConversionAndLengthTable) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // The last row gives explicit lengths, since a literal converted without one would end at its
  // embedded NUL.
  const Case cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"été", u"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},            // €
      {"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},  // a😀z: a surrogate pair
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
  }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\x80z", u"a\uFFFDz"},
      {"\xC3", u"\uFFFD"},                       // cut short
      {"\xE2\x82z", u"\uFFFDz"},                 // longest valid prefix is one replacement
      {"\xC0\xAF", u"\uFFFD\uFFFD"},             // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  // The way back is left out here: U+FFFD encodes as EF BF BD, not as the malformed bytes it
  // replaced.
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size());
  }
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(Utf16ToUtf8(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf16, CodeUnitAccessAndSubstrings) {
  // The units are a at 0, the surrogate pair at 1 and 2, and é at 3, so index 4 is the first out
  // of range.
  const std::string text = "a\xF0\x9F\x98\x80\xC3\xA9";  // a, 😀, é
  EXPECT_EQ(Utf16At(text, 0), u'a');
  EXPECT_EQ(Utf16At(text, 1), char16_t{0xD83D});
  EXPECT_EQ(Utf16At(text, 2), char16_t{0xDE00});
  EXPECT_EQ(Utf16At(text, 3), u'\u00E9');
  EXPECT_THROW(Utf16At(text, 4), std::out_of_range);
  EXPECT_EQ(Utf16Substring(text, 1, 2), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16Substring(text, 3, 1), "\xC3\xA9");
  EXPECT_EQ(Utf16Substring(text, 0, 2), "a\xEF\xBF\xBD");  // half a pair
  // An empty cut at the very end is allowed, while a start of 5 throws even with length 0.
  EXPECT_EQ(Utf16Substring(text, 4, 0), "");
  EXPECT_THROW(Utf16Substring(text, 3, 2), std::out_of_range);
  EXPECT_THROW(Utf16Substring(text, 5, 0), std::out_of_range);
}

TEST(CaseMapping, AsciiAndInvariantForms) {
  EXPECT_EQ(AsciiToLower("EN_us"), "en_us");
  EXPECT_EQ(AsciiToUpper("école-9z"), "éCOLE-9Z");
  EXPECT_EQ(ToUpperInvariant("éçàœ straße ı"), "ÉÇÀŒ STRAßE I");
  // The simple mapping turns İ into a plain i, without the combining dot that the full mapping
  // adds.
  EXPECT_EQ(ToLowerInvariant("ÉLÈVE İ"), "élève i");
  EXPECT_EQ(ToLowerInvariant("ÉLÈVE"), "élève");
  EXPECT_EQ(ToUpperInvariant("\xFF"), "\xEF\xBF\xBD");
}

TEST(CompareInvariantIgnoreCase, IgnoresCaseButNotAccents) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"abc", "ABC", 0},     {"ETA", "ÉTÉ", -1}, {"ÉTÉ", "ETZ", -1}, {"B", "a", 1},
      {"côte", "cote", 1},   {"AB", "abc", -1},  {"", "a", -1},      {"ŒUF", "oeuf", 1},
  };
  for (const auto& c : cases) {
    const int r = CompareInvariantIgnoreCase(c.a, c.b);
    // Reduces the result to -1, 0 or 1, because its size carries no promise.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace engine::core
