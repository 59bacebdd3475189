#pragma once
/// The game's side of localisation: the four languages it offers, the
/// start-up locale chosen from the saved language and the handler of a
/// confirmed language change (the tutorial: game_language_tutorial.h).
///
/// Language change, for a confirmed code:
/// | frame | what happens                                                       |
/// |-------|--------------------------------------------------------------------|
/// | N     | "CurrentLang" written and saved; the selectors pick the new locale  |
/// | N+1   | dispatch: scene 0 starts loading (never inside the notification)    |

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/sdk/system_language.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_helper_service.h"
#include "platform/localisation/localization_startup.h"

namespace engine::io {
class IPreferences;
}
namespace engine::rx {
class MainThreadScheduler;
}
namespace Common {
class ISceneManager;
}

namespace Lettora::Scripts::Runtime::Localization {

/// "en_US", "fr_FR", "de_DE", "it_IT", in that order; default "en_US".
class AvailableGameLanguagesService final : public ::Localization::IAvailableGameLanguagesService {
 public:
  using Interfaces = engine::di::Interfaces<::Localization::IAvailableGameLanguagesService>;
  const std::vector<std::string>& AvailableGameLanguages() const override;
  bool IsGameLanguageAvailable(std::string_view language) const override;
  const std::string& DefaultGameLanguage() const override;
};

/// One entry of the ordered list of start-up locale selectors.
class IStartupLocaleSelector {
 public:
  virtual ~IStartupLocaleSelector() = default;
  virtual std::optional<engine::sdk::SystemLanguage> GetStartupLocale(
      const std::vector<engine::sdk::SystemLanguage>& availableLocales) const = 0;
};

/// The locales the game can show, the ordered selectors and the selected locale.
class LocalizationSettings {
 public:
  std::vector<engine::sdk::SystemLanguage> availableLocales;
  std::vector<std::shared_ptr<IStartupLocaleSelector>> selectors;
  std::optional<engine::sdk::SystemLanguage> selectedLocale;
  /// The first selector's answer becomes the selected locale; none leaves it unchanged.
  void SelectStartupLocale();
};

/// Nothing without a saved language; else the saved code's locale (English for
/// a code the conversion does not know), when the engine offers it.
class BrovikLocaleSelector final : public IStartupLocaleSelector {
 public:
  explicit BrovikLocaleSelector(std::shared_ptr<engine::io::IPreferences> preferences)
      : preferences_(std::move(preferences)) {}
  std::optional<engine::sdk::SystemLanguage> GetStartupLocale(
      const std::vector<engine::sdk::SystemLanguage>& availableLocales) const override;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences_;
};

/// The game's change handler: save the code, reselect the locale, then load
/// scene 0 at the next dispatch, after the notification has returned; the
/// single-mode load tears the old scene's container down first.
::Localization::OnChangeLanguage MakeLettoraChangeLanguageHandler(
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<LocalizationSettings> settings,
    std::shared_ptr<Common::ISceneManager> sceneManager, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

/// The main scene's language bindings: the four languages to every contract of
/// the service, one instance made at once; the timer writer and the countdown
/// texts (the latter only when nothing bound them before); the game's own change handler
/// (bound before the localisation's installer, which then keeps it). The
/// start-up selectors are the saved language's, over the four locales.
class LettoraLocalizationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Localization
