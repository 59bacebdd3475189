/*
 * Turns planned levels into JSON text for the classic and daily configurations, and rewrites the
 * category rows of the localisation table. The JSON is assembled by hand to control the line
 * breaks, with every free text passed through one quoting helper, and both writers share the
 * payload helper, so a change there alters both assets. The table update copies lines through and
 * swaps only category rows, while a real JSON parser is used for reading category ids back. The
 * functions work on text in memory and keep no state between calls.
 */
#include "tools/level_builder/asset_writer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

namespace Velmora::Content {

namespace {

std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(-1, ' ', false); }

std::string WordList(const std::vector<std::string>& words) {
  std::string list = "[";
  for (size_t i = 0; i < words.size(); ++i) list += (i ? ", " : "") + Quoted(words[i]);
  return list + "]";
}

// The words CAT and HORSE give nbWords 2 and nbLetters 8. size() counts bytes, which equals
// letters as long as each letter takes one byte. The closing brace ends only the payload; the
// callers add the one that ends the level.
std::string Payload(const PlannedLevel& level) {
  int32_t letters = 0;
  for (const std::string& word : level.words) letters += static_cast<int32_t>(word.size());
  return R"({"batch": )" + Quoted(level.batch) + R"(, "index": )" + std::to_string(level.index) +
         R"(, "nbWords": )" + std::to_string(level.words.size()) + R"(, "nbLetters": )" + std::to_string(letters) +
         R"(, "theme": )" + Quoted(level.themeName) + R"(, "subTheme": )" + Quoted(level.themeName) +
         R"(, "words": )" + WordList(level.words) + R"(, "treasureAmount": )" + std::to_string(level.treasureAmount) +
         "}";
}

// Quotes a field only when a comma, quote or line break would otherwise split it, and doubles
// inner quotes: Sea, beach becomes "Sea, beach".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

constexpr std::string_view kCategoryPrefix = "Category_";
constexpr std::string_view kCategorySuffix = "_Name";

/// The id of a "Category_<id>_Name" row, or nothing for any other line.
std::optional<std::string_view> CategoryRowId(std::string_view line) {
  const std::string_view key = line.substr(0, line.find(','));
  // The length test stops prefix and suffix from sharing the underscore. "Category_Name" has 13
  // characters against 9 + 5 = 14; without the test it would pass both comparisons and the length
  // computed below would wrap around.
  if (key.size() < kCategoryPrefix.size() + kCategorySuffix.size() || !key.starts_with(kCategoryPrefix) ||
      !key.ends_with(kCategorySuffix)) {
    return std::nullopt;
  }
  // The returned view points into the caller's line and is valid only as long as that line.
  return key.substr(kCategoryPrefix.size(), key.size() - kCategoryPrefix.size() - kCategorySuffix.size());
}

std::vector<std::string> SplitHeader(std::string_view line) {
  std::vector<std::string> columns;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    columns.emplace_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // A carriage return left by a Windows line end would stay on the last column, and that language
  // would then match no name in the theme table.
  for (auto& column : columns) {
    while (!column.empty() && (column.back() == '\r' || column.back() == ' ')) column.pop_back();
  }
  return columns;
}

}  // namespace

std::string WriteGameConfiguration(const LanguageContent& content, const std::vector<PlannedLevel>& levels) {
  std::string out = "{\n  \"Version\": " + Quoted(std::string(kConfigurationVersion)) + ",\n  \"LevelConfigurations\": [\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const PlannedLevel& level = levels[i];
    // JSON allows no comma after the last element, so the separator depends on the position. With
    // no levels the list stays empty and valid.
    out += R"(    {"LevelId": )" + Quoted(level.id) + R"(, "CategoryId": )" + Quoted(level.categoryId) +
           R"(, "RequireAdDisplay": false, "RequiredCompletedLevels": )" +
           std::to_string(level.requiredCompletedLevels) + R"(, "Premium": false, "LevelConfigData": )" +
           Payload(level) + "}" + (i + 1 < levels.size() ? ",\n" : "\n");
  }
  out += "  ],\n  \"CategoryConfigurations\": [\n";
  for (size_t i = 0; i < content.themes.size(); ++i) {
    out += R"(    {"CategoryId": )" + Quoted(content.themes[i].id) +
           R"(, "ParentId": "", "ProductId": "", "SoftCurrencyCost": 0, "CategoryConfigData": {}})" +
           (i + 1 < content.themes.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}

std::string WriteDailyConfiguration(const std::vector<PlannedLevel>& levels) {
  std::string out = "{\n  \"Version\": " + Quoted(std::string(kConfigurationVersion)) + ",\n  \"LevelConfigurations\": [\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const PlannedLevel& level = levels[i];
    out += R"(    {"LevelId": )" + Quoted(level.id) + R"(, "Date": )" + Quoted(level.date) +
           R"(, "LevelConfigData": )" + Payload(level) + "}" + (i + 1 < levels.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}

std::string UpdateCategoryTexts(std::string_view csv, const std::vector<std::string>& ringOrder,
                                const ThemeNames& names, const std::vector<std::string>& keptIds) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < csv.size()) {
    size_t end = csv.find('\n', start);
    // A last line without a newline runs to the end of the text. Since the output adds a newline
    // to each line, the result always ends in one.
    if (end == std::string_view::npos) end = csv.size();
    lines.emplace_back(csv.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> header;
  for (const std::string& line : lines) {
    if (line.starts_with("Key,")) {
      header = SplitHeader(line);
      break;
    }
  }
  if (header.empty()) throw std::runtime_error("the localisation table has no \"Key,...\" header line");

  std::string rows;
  for (const std::string& id : ringOrder) {
    std::string row = std::string(kCategoryPrefix) + id + std::string(kCategorySuffix);
    const auto found = names.find(id);
    // Column 0 is "Key", already written as the row's id. A missing theme or language leaves an
    // empty field, so the row still has as many columns as the header.
    for (size_t column = 1; column < header.size(); ++column) {
      std::string name;
      if (found != names.end()) {
        const auto text = found->second.find(header[column]);
        if (text != found->second.end()) name = text->second;
      }
      row += "," + CsvField(name);
    }
    rows += row + "\n";
  }

  std::set<std::string, std::less<>> kept;
  for (const std::string& id : keptIds) {
    // An id that is also in the ring is not kept; otherwise its old row would be copied beside the
    // new one and the key would appear twice.
    if (std::find(ringOrder.begin(), ringOrder.end(), id) == ringOrder.end()) kept.insert(id);
  }
  std::set<std::string, std::less<>> keptSeen;

  std::string out;
  bool inserted = false;
  bool headerSeen = false;
  for (const std::string& line : lines) {
    // Lines above the header are never taken for category rows and are copied as they are.
    const auto rowId = headerSeen ? CategoryRowId(line) : std::nullopt;
    if (rowId && kept.contains(*rowId)) {
      keptSeen.emplace(*rowId);
    } else if (rowId) {
      // The first row that is not kept marks the place for the whole new block. Later ones are
      // dropped, which also removes themes that have left the ring.
      if (!inserted) out += rows;
      inserted = true;
      continue;
    }
    if (line.starts_with("Key,")) headerSeen = true;
    out += line + "\n";
  }
  if (!inserted) out += rows;
  // Runs after the copy because a kept row may stand anywhere in the table. Throwing here means
  // the caller gets no partial table.
  for (const std::string& id : kept) {
    if (!keptSeen.contains(id)) {
      throw std::runtime_error("no \"" + std::string(kCategoryPrefix) + id + std::string(kCategorySuffix) +
                               "\" row for the category " + id + ", which content/ does not build");
    }
  }
  return out;
}

std::vector<std::string> CategoryIdsOf(std::string_view configurationJson) {
  const auto json = nlohmann::json::parse(configurationJson);
  std::vector<std::string> ids;
  // at() throws on a missing key and get on a value that is not a string, so a wrong shape never
  // yields a shortened list.
  for (const auto& category : json.at("CategoryConfigurations")) ids.push_back(category.at("CategoryId").get<std::string>());
  return ids;
}

}  // namespace Velmora::Content
