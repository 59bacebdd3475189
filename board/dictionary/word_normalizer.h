#pragma once
/// The normal form of words, shared by the dictionaries and the level content:
/// upper-case A–Z only, letter for letter as crosswords write it.
///
/// - Latin letters lose their accents (É → E, Ç → C, Ñ → N), ligatures are
///   spelled out (Œ → OE, Æ → AE), ß → SS, Þ → TH.
/// - German ("de_*") writes umlauts as AE, OE, UE; elsewhere Ä → A, Ö → O, Ü → U.
/// - Anything else (apostrophes, hyphens, dots, digits, spaces, letters of other
///   scripts, malformed UTF-8) makes the word unusable.

#include <optional>
#include <string>
#include <string_view>

namespace Lettora::Scripts::Runtime::Board {

/// The word in normal form, or nothing when it holds a character the form has
/// no spelling for, or is empty.
std::optional<std::string> NormalizeWord(std::string_view utf8, std::string_view locale);

/// A word-list entry in normal form, or nothing when the list's rules drop it.
/// On top of NormalizeWord: an upper-case letter after the first (acronyms,
/// "GmbH") drops the entry; a capitalised entry is a proper noun and dropped,
/// except in German, where nouns are capitalised and kept.
std::optional<std::string> NormalizeDictionaryEntry(std::string_view utf8, std::string_view locale);

/// True for locales whose normal form spells umlauts out and keeps capitalised entries.
bool IsGermanLocale(std::string_view locale);

}  // namespace Lettora::Scripts::Runtime::Board
