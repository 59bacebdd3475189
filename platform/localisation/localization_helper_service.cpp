/*
 * Picks the language to run in and passes id conversions on to LocalizationConvertHelper. Nothing
 * is cached: each choice reads the preference and the device again. Choosing does not save
 * anything; that takes a separate call to SaveLanguagePlayerPref.
 */
#include "platform/localisation/localization_helper_service.h"

#include "engine/sdk/system_language.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_convert_helper.h"
#include "platform/localisation/localization_saved_lang_helper.h"

namespace Localization {

LocalizationHelperService::LocalizationHelperService(
    std::shared_ptr<IAvailableGameLanguagesService> availableGameLanguagesService,
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::sdk::DeviceLanguage> deviceLanguage)
    : availableGameLanguagesService(std::move(availableGameLanguagesService)),
      preferences_(std::move(preferences)),
      deviceLanguage_(std::move(deviceLanguage)) {}

// Raises at most one signal per call. With a known saved id "it_IT" and a device language "pt_BR",
// neither of them offered, observers get {"it_IT", true} alone and the caller gets the game's
// default.
std::string LocalizationHelperService::GetLanguageFromPlayerPrefOrPhoneSettings() {
  // An unknown stored id counts as absent (LocalizationSavedLangHelper), so it raises no signal.
  if (!LocalizationSavedLangHelper::HasSaveLang(*preferences_)) return DeviceLanguageChoice(false);
  std::string saved = LocalizationSavedLangHelper::GetSavedLang(*preferences_);
  if (availableGameLanguagesService->IsGameLanguageAvailable(saved)) return saved;
  deviceLanguageNotAvailableSignalSubject.OnNext({saved, true});
  return DeviceLanguageChoice(true);
}

std::string LocalizationHelperService::DeviceLanguageChoice(bool alreadyStored) {
  std::string device = LocalizationConvertHelper::GetLanguageName(deviceLanguage_->Get());
  if (availableGameLanguagesService->IsGameLanguageAvailable(device)) return device;
  // When a stored id has already been reported, the device's miss stays silent.
  if (!alreadyStored) deviceLanguageNotAvailableSignalSubject.OnNext({device, false});
  return availableGameLanguagesService->DefaultGameLanguage();
}

// The id is handed on without a check against the offered languages, so an id the game does not
// offer can reach the preferences.
void LocalizationHelperService::SaveLanguagePlayerPref(std::string_view lang) {
  LocalizationSavedLangHelper::SetSavedLang(*preferences_, lang);
}

int32_t LocalizationHelperService::GetLanguageId(std::string_view language) const {
  return LocalizationConvertHelper::GetLanguageId(language);
}

std::string LocalizationHelperService::GetLanguageName(int32_t languageId) const {
  return LocalizationConvertHelper::GetLanguageName(languageId);
}

}  // namespace Localization
