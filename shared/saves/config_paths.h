#pragma once
/// Where the player's save files live: one file per language in the
/// persistent data folder, and the legacy file of versions without languages.
/// A language reaches a file name only in the form ll_CC ("en_US"), so no
/// outside text can change which file is meant.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace User {

/// A language id that is not of the form ll_CC; no path is built from it.
class InvalidLanguageCodeException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class ConfigPaths {
 public:
  explicit ConfigPaths(std::filesystem::path persistentDataPath);

  /// Two lowercase ASCII letters, '_', two uppercase ASCII letters.
  static bool IsLanguageCode(std::string_view lang);

  /// "userSaveData-<lang>.json"; InvalidLanguageCodeException for another form.
  std::filesystem::path UserSaveDataPath(const std::string& lang) const;
  /// "dailyGameSaveData-<lang>.json"; InvalidLanguageCodeException for another form.
  std::filesystem::path DailyGameDataPath(const std::string& lang) const;
  /// "userSaveData.json", written by versions without languages.
  std::filesystem::path OldUserSaveDataPath() const;

  const std::filesystem::path& PersistentDataPath() const { return persistentDataPath; }

 private:
  std::filesystem::path persistentDataPath;
};

}  // namespace User
