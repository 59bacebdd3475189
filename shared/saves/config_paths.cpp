/*
 * Builds the save file paths inside one folder. Both per-language paths pass the language through
 * the same check, which throws before a name is put together; the legacy path takes no language.
 */
#include "shared/saves/config_paths.h"

#include <utility>

namespace User {

namespace {

// Returns its own argument by reference, so the result is valid only while the caller's string
// lives.
const std::string& RequireLanguageCode(const std::string& lang) {
  if (!ConfigPaths::IsLanguageCode(lang)) {
    throw InvalidLanguageCodeException("\"" + lang + "\" is not a language code of the form ll_CC");
  }
  return lang;
}

}  // namespace

ConfigPaths::ConfigPaths(std::filesystem::path persistentDataPath) : persistentDataPath(std::move(persistentDataPath)) {}

bool ConfigPaths::IsLanguageCode(std::string_view lang) {
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  // The size test comes first and keeps the indexing in range: "en" stops there, "en_us" fails at
  // lang[3].
  return lang.size() == 5 && lower(lang[0]) && lower(lang[1]) && lang[2] == '_' && upper(lang[3]) && upper(lang[4]);
}

std::filesystem::path ConfigPaths::UserSaveDataPath(const std::string& lang) const {
  return persistentDataPath / ("userSaveData-" + RequireLanguageCode(lang) + ".json");
}

std::filesystem::path ConfigPaths::DailyGameDataPath(const std::string& lang) const {
  return persistentDataPath / ("dailyGameSaveData-" + RequireLanguageCode(lang) + ".json");
}

std::filesystem::path ConfigPaths::OldUserSaveDataPath() const { return persistentDataPath / "userSaveData.json"; }

}  // namespace User
