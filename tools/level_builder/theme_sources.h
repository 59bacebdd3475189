#pragma once
/// The authored theme files: content/themes.txt lists the theme ids in the
/// order of the category ring; content/<language>/<id>.txt holds one theme of
/// one language: its display name on the first line, then one word a line.
/// Blank lines and lines starting with '#' are ignored. Words are written as
/// the language spells them ("éléphant", "Käse") and turned into the board's
/// normal form (A–Z) here.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Content {

/// A fault of a source file; line 0 is the file as a whole.
struct SourceError {
  std::string file;
  int32_t line = 0;
  std::string message;
  /// "file:line: message" (or "file: message").
  std::string ToString() const;
};

struct ThemeWord {
  std::string written;  ///< as authored
  std::string normal;   ///< the board's spelling
  int32_t line = 0;
};

struct Theme {
  std::string id;
  std::string name;  ///< display name, the category's text
  std::vector<ThemeWord> words;
};

/// One language's themes, in ring order.
struct LanguageContent {
  std::string language;
  std::vector<Theme> themes;
};

/// Answers whether a normal-form word is in the language's dictionary.
using WordLookup = std::function<bool(std::string_view normalWord)>;

/// The theme ids of themes.txt's text. A bad or repeated id is an error.
std::vector<std::string> ParseThemeIndex(std::string_view text, const std::string& file,
                                         std::vector<SourceError>& errors);

/// One theme file's text. Reports, by line: a word with a character the normal
/// form cannot spell, a word shorter or longer than a level word may be, a
/// word twice (after the normal form), a word not in the dictionary (when
/// `lookup` is set); and, for the file, a missing name or too few words.
Theme ParseThemeFile(std::string_view text, const std::string& file, const std::string& id,
                     const std::string& language, const WordLookup& lookup, std::vector<SourceError>& errors);

/// Reads content/themes.txt and every content/<language>/<id>.txt under
/// `contentDir`; a theme file that themes.txt does not list is an error too.
LanguageContent ReadLanguageContent(const std::filesystem::path& contentDir, const std::vector<std::string>& ids,
                                    const std::string& language, const WordLookup& lookup,
                                    std::vector<SourceError>& errors);

}  // namespace Velmora::Content
