#include "platform/localisation/localization_saved_lang_helper.h"

#include "platform/localisation/localization_convert_helper.h"

namespace Localization {

bool LocalizationSavedLangHelper::HasSaveLang(const engine::io::IPreferences& preferences) {
  return !GetSavedLang(preferences).empty();
}

std::string LocalizationSavedLangHelper::GetSavedLang(const engine::io::IPreferences& preferences) {
  std::string saved = preferences.GetString(CurrentLang);
  return LocalizationConvertHelper::IsKnownLanguage(saved) ? saved : std::string();
}

void LocalizationSavedLangHelper::SetSavedLang(engine::io::IPreferences& preferences, std::string_view lang) {
  // Failures are logged by the store; the choice then lasts for this run only.
  (void)preferences.SetString(CurrentLang, lang);
  (void)preferences.Save();
}

}  // namespace Localization
