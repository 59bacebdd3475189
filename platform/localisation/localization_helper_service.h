#pragma once
/// The language service: the language of the run is the saved choice when the
/// game offers it, else the device's language when the game offers it, else
/// the game's default. A saved or device language that cannot be used is
/// reported as a DeviceLanguageNotAvailableSignal, synchronously, during the
/// choice (subscribe before the start-up chain reaches localisation).

#include <memory>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "platform/localisation/localization_helper_service_contract.h"

namespace engine::io {
class IPreferences;
}
namespace engine::sdk {
class DeviceLanguage;
}

namespace Localization {

class IAvailableGameLanguagesService;

struct DeviceLanguageNotAvailableSignal {
  /// The id that could not be used; "NONE" for a device language outside the known eight.
  std::string deviceLanguage;
  /// True when it came from the saved preference, false when from the device.
  bool wasPreviouslyStored = false;
  bool operator==(const DeviceLanguageNotAvailableSignal&) const = default;
};

class LocalizationHelperService final : public ILocalizationHelperService,
                                        public virtual Common::IObservable<DeviceLanguageNotAvailableSignal> {
 public:
  using Inject =
      engine::di::Deps<IAvailableGameLanguagesService, engine::io::IPreferences, engine::sdk::DeviceLanguage>;
  using Interfaces =
      engine::di::Interfaces<ILocalizationHelperService, Common::IObservable<DeviceLanguageNotAvailableSignal>>;

  LocalizationHelperService(std::shared_ptr<IAvailableGameLanguagesService> availableGameLanguagesService,
                            std::shared_ptr<engine::io::IPreferences> preferences,
                            std::shared_ptr<engine::sdk::DeviceLanguage> deviceLanguage);

  std::string GetLanguageFromPlayerPrefOrPhoneSettings() override;
  void SaveLanguagePlayerPref(std::string_view lang) override;
  int32_t GetLanguageId(std::string_view language) const override;
  std::string GetLanguageName(int32_t languageId) const override;

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<DeviceLanguageNotAvailableSignal> observer) override {
    return deviceLanguageNotAvailableSignalSubject.SubscribeObserver(std::move(observer));
  }

 private:
  std::string DeviceLanguageChoice(bool alreadyStored);

  std::shared_ptr<IAvailableGameLanguagesService> availableGameLanguagesService;
  std::shared_ptr<engine::io::IPreferences> preferences_;
  std::shared_ptr<engine::sdk::DeviceLanguage> deviceLanguage_;
  engine::rx::Subject<DeviceLanguageNotAvailableSignal> deviceLanguageNotAvailableSignalSubject;
};

}  // namespace Localization
