/*
 * Checks both normalizing functions against tables of input, locale and expected result. The first
 * table covers spelling and refused characters, whatever the capitals; the second covers the entry
 * rules, where capitals decide. Non-ASCII input is written as UTF-8 byte escapes, so the tests do
 * not depend on the encoding of the source text.
 */
#include "board/dictionary/word_normalizer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Lettora::Scripts::Runtime::Board {
namespace {

struct Case {
  const char* input;
  const char* locale;
  // nullopt means the word must be refused, which differs from an empty string.
  std::optional<std::string> expected;
};

TEST(WordNormalizer, SpellsWordsInUpperCaseAToZ) {
  // Some literals are split, as in "\xC3\xBC" "ber", because a hex escape takes in every hex digit
  // that follows and would swallow the b. The same letter appears under two locales on purpose: ä
  // gives AE in de_DE but A in en_US.
  const std::vector<Case> cases = {
      {"house", "en_US", "HOUSE"},
      {"HoUsE", "en_US", "HOUSE"},
      {"caf\xC3\xA9", "en_US", "CAFE"},
      {"na\xC3\xAFve", "en_US", "NAIVE"},
      {"\xC3\xA9l\xC3\xA8ve", "fr_FR", "ELEVE"},
      {"gar\xC3\xA7on", "fr_FR", "GARCON"},
      {"\xC5\x93uvre", "fr_FR", "OEUVRE"},
      {"\xC5\x92UVRE", "fr_FR", "OEUVRE"},
      {"\xC3\xA6on", "fr_FR", "AEON"},
      {"capharna\xC3\xBCm", "fr_FR", "CAPHARNAUM"},
      {"perch\xC3\xA9", "it_IT", "PERCHE"},
      {"citt\xC3\xA0", "it_IT", "CITTA"},
      {"\xC3\xA4rger", "de_DE", "AERGER"},
      {"\xC3\x84rger", "de_DE", "AERGER"},
      {"sch\xC3\xB6n", "de_DE", "SCHOEN"},
      {"\xC3\xBC" "ber", "de_DE", "UEBER"},
      {"Stra\xC3\x9F" "e", "de_DE", "STRASSE"},
      {"STRA\xE1\xBA\x9E" "E", "de_DE", "STRASSE"},
      {"doppelg\xC3\xA4nger", "en_US", "DOPPELGANGER"},
      {"Fu\xC3\x9F", "fr_FR", "FUSS"},
      {"pi\xC3\xB1" "a", "en_US", "PINA"},
      {"it's", "en_US", std::nullopt},
      {"aujourd'hui", "fr_FR", std::nullopt},
      {"arc-en-ciel", "fr_FR", std::nullopt},
      {"c.-\xC3\xA0-d.", "fr_FR", std::nullopt},
      {"B2B", "en_US", std::nullopt},
      {"ice cream", "en_US", std::nullopt},
      {"", "en_US", std::nullopt},
      {"\xCE\xB1\xCE\xB2", "en_US", std::nullopt},  // Greek
      {"a\xC3\x97" "b", "en_US", std::nullopt},       // ×
      {"caf\xE9", "en_US", std::nullopt},              // Latin-1 byte, not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeWord(c.input, c.locale), c.expected) << c.input << " " << c.locale;
}

TEST(WordNormalizer, DictionaryEntriesDropProperNounsAndAcronymsButKeepGermanNouns) {
  // "Boston" and "boston" differ only in the leading capital, which alone drops the entry outside
  // German. "iPhone" falls to its later capital, and the single letter "A" passes in German
  // because it has no later one.
  const std::vector<Case> cases = {
      {"Boston", "en_US", std::nullopt},
      {"boston", "en_US", "BOSTON"},
      {"I", "en_US", std::nullopt},
      {"\xC3\x85ngstr\xC3\xB6m", "en_US", std::nullopt},
      {"Achille", "it_IT", std::nullopt},
      {"Paris", "fr_FR", std::nullopt},
      {"Haus", "de_DE", "HAUS"},
      {"\xC3\x84rger", "de_DE", "AERGER"},
      {"essen", "de_DE", "ESSEN"},
      {"ABC", "de_DE", std::nullopt},
      {"ACLs", "de_DE", std::nullopt},
      {"GmbH", "de_DE", std::nullopt},
      {"iPhone", "en_US", std::nullopt},
      {"A", "de_DE", "A"},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the message names the input and
  // locale that failed.
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeDictionaryEntry(c.input, c.locale), c.expected) << c.input << " " << c.locale;
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
