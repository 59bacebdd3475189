#pragma once
/// The sample game's side of localisation: the six languages it offers, its
/// start-up locale selector (the saved language's locale), and its
/// localisation installer, which binds the countdown texts and the handler of
/// a confirmed language change (save the code, reselect the locale, load
/// scene 0 at the next dispatch: the whole game starts again in the new
/// language). The selector and the handler are the shipped game's pieces over
/// the sample game's six locales.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/sdk/system_language.h"
#include "meta/languages/game_languages.h"
#include "platform/localisation/available_game_languages.h"

namespace engine::io {
class IPreferences;
}

namespace SampleGame::Scripts::Localization {

/// "en_US" (the default), "fr_FR", "de_DE", "it_IT", "pt_BR", "es_ES", in that order; exact codes only.
class AvailableGameLanguagesService final : public ::Localization::IAvailableGameLanguagesService {
 public:
  using Interfaces = engine::di::Interfaces<::Localization::IAvailableGameLanguagesService>;

  static constexpr std::string_view EN_US = "en_US";
  static constexpr std::string_view FR_FR = "fr_FR";
  static constexpr std::string_view DE_DE = "de_DE";
  static constexpr std::string_view IT_IT = "it_IT";
  static constexpr std::string_view PT_BR = "pt_BR";
  static constexpr std::string_view ES_ES = "es_ES";

  const std::vector<std::string>& AvailableGameLanguages() const override;
  bool IsGameLanguageAvailable(std::string_view language) const override;
  const std::string& DefaultGameLanguage() const override;
};

/// Binds the languages as themselves and as their contract, one instance made
/// at once; the main installer calls it just before SampleGameLocalizationInstaller.
void BindAvailableGameLanguagesService(engine::di::Container& container);

/// Nothing without a saved language, so the next selector decides; else the
/// saved code's locale (English for a code the conversion does not know), when
/// the settings offer it.
class SampleGameLocaleSelector final : public Lettora::Scripts::Runtime::Localization::IStartupLocaleSelector {
 public:
  static constexpr std::string_view DisplayName = "SampleGame Locale Selector";

  explicit SampleGameLocaleSelector(std::shared_ptr<engine::io::IPreferences> preferences)
      : saved_(std::move(preferences)) {}
  std::optional<engine::sdk::SystemLanguage> GetStartupLocale(
      const std::vector<engine::sdk::SystemLanguage>& availableLocales) const override {
    return saved_.GetStartupLocale(availableLocales);
  }

 private:
  Lettora::Scripts::Runtime::Localization::BrovikLocaleSelector saved_;
};

/// The six locales, with the sample game's selector as the only start-up selector.
std::shared_ptr<Lettora::Scripts::Runtime::Localization::LocalizationSettings> MakeSampleLocalizationSettings(
    std::shared_ptr<engine::io::IPreferences> preferences);

/// Binds the shared RemainingTimeTextController as a controller and the language-change
/// handler as a cached instance made at once.
class SampleGameLocalizationInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Localization
