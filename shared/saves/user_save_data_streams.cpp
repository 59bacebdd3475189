/*
 * Instantiates the save templates for float and carries a save over from a stored language that is
 * not available. The controller listens for the language signal, and Convert checks both languages
 * before asking the file service for a copy.
 */
#include "shared/saves/user_save_data_streams.h"

#include "shared/saves/save_data_json.h"
#include "platform/localisation/available_game_languages.h"

namespace User {

// These definitions match the extern template declarations in the headers; without them, other
// files that rely on those declarations would fail to link.
template class UserSaveData<float>;
template struct UserSaveDataJson<float>;
template class UserSaveDataStreamFromJson<float>;

TryToConvertOldSaveDataInUnknownLanguageController::TryToConvertOldSaveDataInUnknownLanguageController(
    std::shared_ptr<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>> deviceLanguageNotAvailable,
    std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableGameLanguagesService,
    std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<ConfigPaths> configPaths)
    : deviceLanguageNotAvailable(std::move(deviceLanguageNotAvailable)),
      availableGameLanguagesService(std::move(availableGameLanguagesService)),
      ioService(std::move(ioService)),
      configPaths(std::move(configPaths)) {}

void TryToConvertOldSaveDataInUnknownLanguageController::InitializeController() {
  // The callback holds a bare this, so the subscription must not outlive the controller; it is
  // therefore handed to Disposable.
  Disposable.Add(deviceLanguageNotAvailable->Subscribe([this](const ::Localization::DeviceLanguageNotAvailableSignal& signal) {
    // A signal for a language that was not stored before is ignored.
    if (signal.wasPreviouslyStored) Convert(signal);
  }));
}

void TryToConvertOldSaveDataInUnknownLanguageController::Convert(
    const ::Localization::DeviceLanguageNotAvailableSignal& signal) {
  const std::string& defaultLanguage = availableGameLanguagesService->DefaultGameLanguage();
  // Both strings are used to build save paths below, so neither may be anything but a language
  // code.
  if (!ConfigPaths::IsLanguageCode(signal.deviceLanguage) || !ConfigPaths::IsLanguageCode(defaultLanguage)) {
    engine::core::Log::Warning("User save: no copy from the stored language \"" + signal.deviceLanguage +
                               "\" to \"" + defaultLanguage + "\", which are not both language codes");
    return;
  }
  // Equal languages would make the source and the target the same file.
  if (signal.deviceLanguage == defaultLanguage) return;
  // Not overwriting: an existing save of the default language is never
  // replaced (the copy then fails and is logged).
  (void)ioService->SafeCopyFileIfPresent(configPaths->UserSaveDataPath(signal.deviceLanguage),
                                         configPaths->UserSaveDataPath(defaultLanguage), false, true, false);
}

}  // namespace User
