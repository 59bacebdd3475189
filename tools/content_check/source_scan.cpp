/*
 * Searches C++ sources as plain text, with regular expressions and bracket counting instead of a
 * parser. ScanSources lists the files, collects the uses of each one and notes which folders hold
 * a built-in table, then reads those folders again for their literals. The two co_await finders
 * need only a text and a file name to report, so they also work on their own. Each use carries the
 * line on which its match starts, counted from 1.
 */
#include "tools/content_check/source_scan.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace Velmora::ContentCheck {

namespace fs = std::filesystem;

namespace {

// Takes a path relative to the source root, and a non-empty one, since its first component
// decides. A folder name is refused only at the top: "tools/a.cpp" is left out, "game/tools/a.cpp"
// is scanned.
bool IsScannedSource(const fs::path& relative) {
  const std::string ext = relative.extension().string();
  if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc") return false;
  const std::string name = relative.filename().string();
  if (name.ends_with("_test.cpp") || name.ends_with("_tests.cpp") || name.find("test_kit") != std::string::npos) {
    return false;
  }
  const std::string top = relative.begin()->string();
  return top != "build" && top != "tools" && top != "bench" && top != "fuzz" && top != "content" &&
         top != "assets" && top != "cmake" && top != "scripts" && top != "docs" && !top.starts_with(".");
}

// A file that cannot be opened gives an empty text, and so no uses.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int32_t LineOf(const std::string& text, size_t offset) {
  return 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The key is the last capture group, so a pattern passed here must have its key in that place.
void Collect(const std::regex& pattern, const std::string& text, const std::string& file, std::vector<KeyUse>& out) {
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    const auto& match = *it;
    out.push_back({match[match.size() - 1].str(), file, LineOf(text, static_cast<size_t>(match.position(0)))});
  }
}

// The end of the expression that starts at `from`: the first `;` outside
// brackets, or the bracket that closes an enclosing one.
size_t ExpressionEnd(const std::string& text, size_t from) {
  // After the co_await in "Use(co_await Load(id), 2);" the depth goes to 1 and back to 0 around
  // "id". The bracket after the 2 takes it to -1, so the expression is " Load(id), 2". Text that
  // runs out first ends the expression too.
  int depth = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth < 0) return i;
    } else if (c == ';' && depth == 0) {
      return i;
    }
  }
  return text.size();
}

// Splits the capture list at commas and trims each item. "this, &loop" gives false and "this,
// token" true; "=", "*this" and "p = std::move(q)" count as values too. An empty list captures
// nothing and gives false.
bool CapturesByValue(const std::string& captures) {
  std::stringstream list(captures);
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto first = item.find_first_not_of(" \t\n");
    if (first == std::string::npos) continue;
    item = item.substr(first, item.find_last_not_of(" \t\n") - first + 1);
    if (item != "this" && !item.starts_with("&")) return true;
  }
  return false;
}

}  // namespace

// Each co_await is searched over its whole expression, so a lambda inside two nested co_await
// expressions is reported once for each.
std::vector<KeyUse> FindAwaitedValueCaptures(const std::string& text, const std::string& file) {
  static const std::regex await(R"re(\bco_await\b)re");
  static const std::regex lambda(R"re(\[([^\[\]]*)\]\s*(?:\(|\{|mutable\b))re");
  std::vector<KeyUse> found;
  for (std::sregex_iterator it(text.begin(), text.end(), await), end; it != end; ++it) {
    const size_t from = static_cast<size_t>(it->position(0) + it->length(0));
    const std::string expression = text.substr(from, ExpressionEnd(text, from) - from);
    for (std::sregex_iterator l(expression.begin(), expression.end(), lambda); l != end; ++l) {
      if (CapturesByValue((*l)[1].str())) {
        // The lambda's position counts from the start of the cut-out expression, so `from` is
        // added to get back to an offset in the whole text.
        found.push_back({(*l)[1].str(), file, LineOf(text, from + static_cast<size_t>(l->position(0)))});
      }
    }
  }
  return found;
}

// The reported line is that of the statement's keyword, even when the co_await stands on a later
// line of the condition.
std::vector<KeyUse> FindAwaitsInConditions(const std::string& text, const std::string& file) {
  static const std::regex statement(R"re(\b(?:if|while|for|switch)\s*\()re");
  static const std::regex await(R"re(\bco_await\b)re");
  std::vector<KeyUse> found;
  for (std::sregex_iterator it(text.begin(), text.end(), statement), end; it != end; ++it) {
    // Up to the matching parenthesis (a for statement's three parts count as one).
    const size_t from = static_cast<size_t>(it->position(0) + it->length(0));
    // The loop steps once more after the matching parenthesis, so `close` ends one past it and the
    // condition is one character shorter than the distance. For "if (x)" the distance is 2 and the
    // condition is "x".
    size_t close = from;
    for (int depth = 1; close < text.size() && depth > 0; ++close) {
      if (text[close] == '(') ++depth;
      if (text[close] == ')') --depth;
    }
    if (close <= from) continue;
    const std::string condition = text.substr(from, close - from - 1);
    if (std::regex_search(condition, await)) {
      found.push_back({condition, file, LineOf(text, static_cast<size_t>(it->position(0)))});
    }
  }
  return found;
}

// Errors of the folder walk go to an error code and end the walk, so a source folder that does not
// exist gives an empty scan and no exception.
SourceScan ScanSources(const fs::path& sourceRoot) {
  // A key is a literal that is the whole first argument; "Prefix" + n is built at run time.
  static const std::regex localisationCall(
      R"re(([A-Za-z_][A-Za-z0-9_]*)\s*(?:->|\.)\s*(?:Get|GetWithOrWithoutSuffix)\s*\(\s*"([^"\\]+)\"(?=\s*[,)]))re");
  // The character before the name must not be a letter, digit, underscore, "." or ">", which keeps
  // out `cache.Get("A")`, `cache->Get("A")` and `TryGet("A")`.
  static const std::regex bareCall(
      R"re((?:^|[^A-Za-z0-9_>.])(?:Get|GetWithOrWithoutSuffix)\s*\(\s*"([^"\\]+)\"(?=\s*[,)]))re");
  static const std::regex configCall(
      R"re((?:GetStringValue|GetIntValue|GetLongValue|GetFloatValue|GetDoubleValue|GetBoolValue|HasStringValue|HasIntValue)\s*\(\s*"([^"\\]+)\"(?=\s*[,)]))re");
  static const std::regex configConstant(R"re(constexpr\s+std::string_view\s+[A-Za-z0-9_]*Key\s*=\s*"([a-z0-9_]+)\")re");
  static const std::regex spriteConstant(
      R"re(constexpr\s+std::string_view\s+[A-Za-z0-9_]*Sprite\s*=\s*"([A-Za-z0-9_/\-]+)\")re");
  static const std::regex tableClass(R"re(:\s*(?:public\s+)?(?:[A-Za-z_:]*::)?IDefaultConfigValuesInitializationService\b)re");
  static const std::regex literal(R"re("([A-Za-z0-9_]+)")re");

  SourceScan scan;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(sourceRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(sourceRoot);
    if (it->is_directory(ec)) {
      const std::string top = relative.begin()->string();
      // Only these top folders are not entered at all. The others that IsScannedSource refuses are
      // walked, and their files dropped one by one.
      if (top == "build" || top.starts_with(".")) it.disable_recursion_pending();
      continue;
    }
    if (IsScannedSource(relative)) files.push_back(relative);
  }
  // The order of a directory walk is unspecified; sorting keeps the order of the results the same
  // from run to run.
  std::sort(files.begin(), files.end());

  std::set<fs::path> tableFolders;
  for (const fs::path& relative : files) {
    const std::string text = ReadAll(sourceRoot / relative);
    // Forward slashes on every platform, which the folder prefixes compared below rely on.
    const std::string file = relative.generic_string();
    for (std::sregex_iterator it(text.begin(), text.end(), localisationCall), end; it != end; ++it) {
      std::string receiver = (*it)[1].str();
      std::transform(receiver.begin(), receiver.end(), receiver.begin(), ::tolower);
      if (receiver.find("localization") == std::string::npos && receiver.find("localisation") == std::string::npos) {
        continue;
      }
      scan.localisationKeys.push_back({(*it)[2].str(), file, LineOf(text, static_cast<size_t>(it->position(0)))});
    }
    if (file.starts_with("platform/localisation/")) Collect(bareCall, text, file, scan.localisationKeys);
    Collect(configCall, text, file, scan.configurationKeys);
    Collect(configConstant, text, file, scan.configurationKeys);
    Collect(spriteConstant, text, file, scan.spriteKeys);
    for (KeyUse& use : FindAwaitedValueCaptures(text, file)) scan.awaitedValueCaptures.push_back(std::move(use));
    for (KeyUse& use : FindAwaitsInConditions(text, file)) scan.awaitsInConditions.push_back(std::move(use));
    if (!file.starts_with("platform/config/") && std::regex_search(text, tableClass)) {
      tableFolders.insert(relative.parent_path());
    }
  }
  // The table is its folder: the filler, its rows and its key names.
  for (const fs::path& relative : files) {
    // Compares the direct parent only: files in a subfolder of a table's folder are not part of
    // the table.
    if (!tableFolders.contains(relative.parent_path())) continue;
    scan.builtInTableFiles.push_back(relative.generic_string());
    const std::string text = ReadAll(sourceRoot / relative);
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      scan.builtInTableKeys.insert((*it)[1].str());
    }
  }
  // This has to wait until every file is read: a key header may sort before the source that marks
  // its folder as a table, and its uses are collected by then. Only configuration keys are
  // dropped; the folder's other uses stay.
  std::erase_if(scan.configurationKeys, [&](const KeyUse& use) {
    return tableFolders.contains(fs::path(use.file).parent_path());
  });
  return scan;
}

}  // namespace Velmora::ContentCheck
