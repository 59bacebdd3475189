#pragma once
/// The language service's contract: which language to run in, and the saving
/// of that choice.

#include <cstdint>
#include <string>
#include <string_view>

namespace Localization {

class ILocalizationHelperService {
 public:
  virtual ~ILocalizationHelperService() = default;
  /// The saved language when the game offers it, else the device language when
  /// the game offers it, else the game's default.
  virtual std::string GetLanguageFromPlayerPrefOrPhoneSettings() = 0;
  /// Saves the id as the preference "CurrentLang", at once.
  virtual void SaveLanguagePlayerPref(std::string_view lang) = 0;
  virtual int32_t GetLanguageId(std::string_view language) const = 0;
  virtual std::string GetLanguageName(int32_t languageId) const = 0;
};

}  // namespace Localization
