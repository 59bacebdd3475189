/*
 * Checks the word encoding the trie branches on, and the UTF-8 helpers it must agree with. Words
 * go to bytes, bytes to bits and bits back to bytes, and each encoded length is compared with
 * `Utf16Length`, so the two ways of counting units cannot drift apart unnoticed.
 */
#include "board/dictionary/bit_byte_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/dictionary/utf8.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

struct EncodeCase {
  const char* name;
  std::string word;
  std::vector<uint8_t> bytes;
};

TEST(BitByteExtensions, EncodesOneBytePerUtf16UnitWithTerminator) {
  // The literal "A\xFF" "B" is split because a hex escape would otherwise take the B as another
  // digit.
  const std::vector<EncodeCase> cases = {
      {"empty", "", {0}},
      {"ascii", "CAT", {'C', 'A', 'T', 0}},
      {"latin letter above 127", "CAF\xC3\x89", {'C', 'A', 'F', '?', 0}},
      {"three-byte unit", "\xE2\x82\xAC", {'?', 0}},
      {"outside the basic plane is two units", "A\xF0\x9F\x98\x80", {'A', '?', '?', 0}},
      {"malformed byte is one unit", "A\xFF" "B", {'A', '?', 'B', 0}},
      {"truncated sequence", "\xC3", {'?', 0}},
  };
  for (const auto& c : cases) {
    // Starts longer than any expected result and filled with 9, so leftover content would show.
    std::vector<uint8_t> out = {9, 9, 9, 9, 9, 9, 9, 9};
    BitByteExtensions::EncodeWord(c.word, out);
    EXPECT_EQ(out, c.bytes) << c.name;
    EXPECT_EQ(Utf16Length(c.word) + 1, c.bytes.size()) << c.name;
  }
}

TEST(BitByteExtensions, BoolListIsTheEncodedBytesMostSignificantBitFirst) {
  const std::vector<bool> bits = BitByteExtensions::ToBoolList("A");
  const std::vector<bool> expected = {false, true, false, false, false, false, false, true,  // 0x41
                                      false, false, false, false, false, false, false, false};
  EXPECT_EQ(bits, expected);
  EXPECT_EQ(BitByteExtensions::ToByteArray(bits), (std::vector<uint8_t>{0x41, 0x00}));
}

TEST(BitByteExtensions, ByteArrayPacksAPartialLastByteFromTheTop) {
  EXPECT_EQ(BitByteExtensions::ToByteArray({}), std::vector<uint8_t>{});
  EXPECT_EQ(BitByteExtensions::ToByteArray({true}), std::vector<uint8_t>{0x80});
  // The ten bits split as 10110000 and 01; the second group fills from the top, giving 01000000,
  // or 0x40.
  EXPECT_EQ(BitByteExtensions::ToByteArray({true, false, true, true, false, false, false, false, false, true}),
            (std::vector<uint8_t>{0xB0, 0x40}));
}

TEST(Utf8, RefusesMalformedSequencesAndCountsUtf16Units) {
  struct Case {
    std::string text;
    bool valid;
    size_t units;
  };
  // In the malformed cases each byte counts as one unit, so the overlong pair gives 2 and the four
  // bytes above U+10FFFF give 4.
  const std::vector<Case> cases = {
      {"", true, 0},
      {"abc", true, 3},
      {"\xC3\xA9t\xC3\xA9", true, 3},
      {"\xEF\xBF\xBD", true, 1},          // an encoded U+FFFD is a real character
      {"\xF0\x9F\x98\x80", true, 2},      // surrogate pair in UTF-16
      {"\xC0\xAF", false, 2},             // overlong
      {"\xED\xA0\x80", false, 3},         // encoded surrogate
      {"\xE2\x82", false, 2},             // truncated
      {"\xF4\x90\x80\x80", false, 4},     // above U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
    EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
  }
  EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
