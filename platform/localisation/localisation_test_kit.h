#pragma once
/// Test kit of the localisation: the game's four languages (the game's own
/// service comes with the settings features) and a language service that
/// answers a set choice and records every save.

#include <string>
#include <string_view>
#include <vector>

#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_convert_helper.h"
#include "platform/localisation/localization_helper_service_contract.h"

namespace Localization::test_kit {

/// "en_US", "fr_FR", "de_DE", "it_IT" in that order; default "en_US".
class GameLanguages final : public IAvailableGameLanguagesService {
 public:
  const std::vector<std::string>& AvailableGameLanguages() const override { return languages_; }
  bool IsGameLanguageAvailable(std::string_view language) const override {
    for (const auto& offered : languages_) {
      if (offered == language) return true;
    }
    return false;
  }
  const std::string& DefaultGameLanguage() const override { return default_; }

 private:
  std::vector<std::string> languages_{"en_US", "fr_FR", "de_DE", "it_IT"};
  std::string default_ = "en_US";
};

class RecordingLanguageService final : public ILocalizationHelperService {
 public:
  std::string GetLanguageFromPlayerPrefOrPhoneSettings() override { return choice; }
  void SaveLanguagePlayerPref(std::string_view lang) override { saved.emplace_back(lang); }
  int32_t GetLanguageId(std::string_view language) const override {
    return LocalizationConvertHelper::GetLanguageId(language);
  }
  std::string GetLanguageName(int32_t languageId) const override {
    return LocalizationConvertHelper::GetLanguageName(languageId);
  }

  std::string choice = "en_US";
  std::vector<std::string> saved;
};

}  // namespace Localization::test_kit
