/*
 * Reads the authored theme texts and checks them, gathering mistakes in a list shared with the
 * caller instead of throwing. ParseThemeIndex gives the ordered ids, and ReadLanguageContent uses
 * them to find one file per theme and hands each to ParseThemeFile. Both parsers walk their text
 * through ForEachContentLine, which supplies the line numbers for the messages. Themes come back
 * even when they have errors, so the caller must look at the list before using them.
 */
#include "tools/level_builder/theme_sources.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "board/dictionary/word_normalizer.h"
#include "tools/level_builder/content_rules.h"

namespace Velmora::Content {

namespace fs = std::filesystem;

namespace {

/// Calls `each(line, number)` for every line that is neither blank nor a comment, trimmed.
template <class F>
void ForEachContentLine(std::string_view text, F&& each) {
  int32_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines and comments are skipped, so the number matches the one an editor
    // shows.
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Tested after trimming, so an indented # also starts a comment.
    if (line.empty() || line.front() == '#') continue;
    each(line, number);
  }
}

// An id becomes a file name in ReadLanguageContent and part of the level ids, hence the narrow
// alphabet and the limit of 32 characters.
bool IsThemeId(std::string_view id) {
  if (id.empty() || id.size() > 32) return false;
  for (char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string SourceError::ToString() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

std::vector<std::string> ParseThemeIndex(std::string_view text, const std::string& file,
                                         std::vector<SourceError>& errors) {
  std::vector<std::string> ids;
  std::set<std::string, std::less<>> seen;
  ForEachContentLine(text, [&](std::string_view line, int32_t number) {
    if (!IsThemeId(line)) {
      errors.push_back({file, number, "\"" + std::string(line) + "\" is not a theme id (a-z, 0-9, _)"});
    } else if (!seen.insert(std::string(line)).second) {
      errors.push_back({file, number, "the theme \"" + std::string(line) + "\" is listed twice"});
    } else {
      ids.emplace_back(line);
    }
  });
  // Reported only when no other error is listed, since a rejected line already explains an empty
  // result.
  if (ids.empty() && errors.empty()) errors.push_back({file, 0, "lists no theme"});
  return ids;
}

Theme ParseThemeFile(std::string_view text, const std::string& file, const std::string& id,
                     const std::string& language, const WordLookup& lookup, std::vector<SourceError>& errors) {
  Theme theme;
  theme.id = id;
  std::set<std::string, std::less<>> seen;
  ForEachContentLine(text, [&](std::string_view line, int32_t number) {
    // The first content line is the theme's name, even when comments stand above it; each later
    // one is a word.
    if (theme.name.empty()) {
      theme.name = std::string(line);
      return;
    }
    const std::string written(line);
    const auto normal = Lettora::Scripts::Runtime::Board::NormalizeWord(written, language);
    if (!normal) {
      errors.push_back({file, number, "\"" + written + "\" holds a character that has no A-Z spelling"});
      return;
    }
    // Length, duplicates and the dictionary are all checked on the normalized form, so two
    // spellings that normalize alike count as one word.
    const auto length = static_cast<int32_t>(normal->size());
    if (length < kMinWordLength || length > kMaxWordLength) {
      errors.push_back({file, number,
                        "\"" + written + "\" has " + std::to_string(length) + " letters as " + *normal + "; a word has " +
                            std::to_string(kMinWordLength) + " to " + std::to_string(kMaxWordLength)});
      return;
    }
    // The word is recorded before the dictionary check, so a repeat of an unknown word is reported
    // as a duplicate.
    if (!seen.insert(*normal).second) {
      errors.push_back({file, number, "\"" + written + "\" is listed twice (as " + *normal + ")"});
      return;
    }
    if (lookup && !lookup(*normal)) {
      errors.push_back({file, number, "\"" + written + "\" (" + *normal + ") is not in the " + language + " dictionary"});
      return;
    }
    theme.words.push_back({written, *normal, number});
  });
  // A missing name is reported alone, without a second error about the word count. The count
  // covers accepted words only, so rejected lines can also bring a theme below the minimum.
  if (theme.name.empty()) {
    errors.push_back({file, 0, "has no theme name on its first line"});
  } else if (static_cast<int32_t>(theme.words.size()) < kMinWordsPerTheme) {
    errors.push_back({file, 0,
                      "has " + std::to_string(theme.words.size()) + " usable words; a theme needs at least " +
                          std::to_string(kMinWordsPerTheme)});
  }
  return theme;
}

LanguageContent ReadLanguageContent(const fs::path& contentDir, const std::vector<std::string>& ids,
                                    const std::string& language, const WordLookup& lookup,
                                    std::vector<SourceError>& errors) {
  LanguageContent content;
  content.language = language;
  const fs::path folder = contentDir / language;
  std::set<std::string> listed(ids.begin(), ids.end());
  for (const std::string& id : ids) {
    const fs::path path = folder / (id + ".txt");
    const auto text = ReadFile(path);
    if (!text) {
      errors.push_back({path.string(), 0, "is missing (the theme \"" + id + "\" is listed in themes.txt)"});
      // Goes on to the next id, so every missing file is reported at once.
      continue;
    }
    content.themes.push_back(ParseThemeFile(*text, path.string(), id, language, lookup, errors));
  }
  // The reverse check: a theme file that the index does not name would otherwise be left out
  // without a word.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".txt") continue;
    if (!listed.contains(entry.path().stem().string())) {
      errors.push_back({entry.path().string(), 0, "is not listed in themes.txt"});
    }
  }
  if (ec) errors.push_back({folder.string(), 0, "cannot be read: " + ec.message()});
  return content;
}

}  // namespace Velmora::Content
