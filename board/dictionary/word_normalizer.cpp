/*
 * Decodes a word one code point at a time and spells each letter in A–Z, giving up on the whole
 * word at the first character without a spelling. Normalize does this work for both public
 * functions and also notes where capitals stood, since the finished word no longer shows it.
 * NormalizeWord ignores those notes, while NormalizeDictionaryEntry uses them to drop entries. The
 * locale matters in two places: how umlauts are spelled and whether a leading capital is allowed.
 */
#include "board/dictionary/word_normalizer.h"

#include "board/dictionary/utf8.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

enum class Case { Lower, Upper };

struct Letter {
  const char* spelling;  // normal form; nullptr when the code point is not a letter we spell
  Case letterCase;
};

// U+00C0 .. U+00FF. Spellings in upper case; German umlauts are handled first.
constexpr const char* kLatin1[64] = {
    "A", "A", "A", "A", "A",  "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // C0
    "D", "N", "O", "O", "O",  "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
    "A", "A", "A", "A", "A",  "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // E0
    "D", "N", "O", "O", "O",  "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "Y",   // F0
};

// For A–Z and a–z only the case is filled in and the spelling stays nullptr, so a caller must test
// IsAsciiLetter before it takes nullptr for a refusal.
Letter Classify(char32_t cp, bool german) {
  if (cp >= 'A' && cp <= 'Z') return {nullptr, Case::Upper};
  if (cp >= 'a' && cp <= 'z') return {nullptr, Case::Lower};
  // Has to come before the table, which would spell Ä as plain A.
  if (german) {
    switch (cp) {
      case 0xC4: return {"AE", Case::Upper};
      case 0xD6: return {"OE", Case::Upper};
      case 0xDC: return {"UE", Case::Upper};
      case 0xE4: return {"AE", Case::Lower};
      case 0xF6: return {"OE", Case::Lower};
      case 0xFC: return {"UE", Case::Lower};
      default: break;
    }
  }
  if (cp >= 0xC0 && cp <= 0xFF) {
    // ß (U+00DF) is lower case although it sits among the capitals.
    const Case letterCase = cp < 0xDF ? Case::Upper : Case::Lower;
    // é is U+00E9: 0xE9 - 0xC0 = 41, the tenth entry of the E0 row, "E". The signs × and ÷ lie in
    // this range too and give nullptr.
    return {kLatin1[cp - 0xC0], letterCase};
  }
  switch (cp) {
    case 0x152: return {"OE", Case::Upper};
    case 0x153: return {"OE", Case::Lower};
    case 0x178: return {"Y", Case::Upper};
    case 0x1E9E: return {"SS", Case::Upper};
    default: return {nullptr, Case::Lower};
  }
}

bool IsAsciiLetter(char32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }

// Normal form plus whether any letter after the first is upper case and whether the first is.
struct Normalized {
  std::string word;
  bool firstUpper = false;
  bool laterUpper = false;
};

std::optional<Normalized> Normalize(std::string_view utf8, std::string_view locale) {
  const bool german = IsGermanLocale(locale);
  Normalized out;
  // Enough for any result: a letter outside ASCII takes at least two bytes and is spelled with at
  // most two letters.
  out.word.reserve(utf8.size());
  size_t pos = 0;
  bool first = true;
  while (pos < utf8.size()) {
    const size_t start = pos;
    const char32_t cp = DecodeUtf8(utf8, pos);
    // A replacement character really present in the text takes three bytes and passes this test,
    // but is refused below for want of a spelling.
    if (cp == kReplacementCharacter && pos - start != 3) return std::nullopt;  // malformed byte
    const Letter letter = Classify(cp, german);
    if (IsAsciiLetter(cp)) {
      // Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41) and leaves capitals as they are.
      out.word.push_back(static_cast<char>(cp & ~0x20u));
    } else if (letter.spelling != nullptr) {
      out.word += letter.spelling;
    } else {
      return std::nullopt;
    }
    // Counted by input character, not by letters written: a leading Ä adds "AE" but sets only
    // firstUpper.
    if (letter.letterCase == Case::Upper) (first ? out.firstUpper : out.laterUpper) = true;
    first = false;
  }
  if (out.word.empty()) return std::nullopt;
  return out;
}

}  // namespace

// Case-sensitive, and the underscore counts: "de_AT" matches, "de-AT" does not.
bool IsGermanLocale(std::string_view locale) { return locale.substr(0, 3) == "de_" || locale == "de"; }

std::optional<std::string> NormalizeWord(std::string_view utf8, std::string_view locale) {
  auto normalized = Normalize(utf8, locale);
  if (!normalized) return std::nullopt;
  return std::move(normalized->word);
}

std::optional<std::string> NormalizeDictionaryEntry(std::string_view utf8, std::string_view locale) {
  auto normalized = Normalize(utf8, locale);
  // Applies to German as well: "GmbH" is dropped for its H, while "Haus" has only a leading
  // capital and goes on.
  if (!normalized || normalized->laterUpper) return std::nullopt;
  if (normalized->firstUpper && !IsGermanLocale(locale)) return std::nullopt;
  return std::move(normalized->word);
}

}  // namespace Lettora::Scripts::Runtime::Board
