/*
 * Offers a fixed list of language codes, turns the saved code into a locale and reacts to a change
 * of language. A change runs in a fixed order: the code is saved, LocalizationSettings asks its
 * selectors again, BrovikLocaleSelector reads the code back from the same preferences, and the
 * scene load is posted to the frame loop. The installer builds this chain once and binds it beside
 * the language service and the timer controllers.
 */
#include "meta/languages/game_languages.h"

#include "engine/di/container.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/io/preferences.h"
#include "engine/rx/scheduler.h"
#include "foundations/scenes/scene_platform.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/localisation/localization_convert_helper.h"
#include "platform/localisation/localization_saved_lang_helper.h"
#include "platform/localisation/localization_timer_service.h"
#include "platform/localisation/remaining_time_text_controller.h"

namespace Lettora::Scripts::Runtime::Localization {

namespace {

// Built on first use and kept for the whole run, so the references handed out by the service stay
// valid. The order matters: the first entry is the default language.
const std::vector<std::string>& Languages() {
  static const std::vector<std::string> languages{"en_US", "fr_FR", "de_DE", "it_IT"};
  return languages;
}

}  // namespace

const std::vector<std::string>& AvailableGameLanguagesService::AvailableGameLanguages() const { return Languages(); }

// An exact comparison, including case and region: "fr_FR" is found, "fr_CA" and "EN_us" are not.
bool AvailableGameLanguagesService::IsGameLanguageAvailable(std::string_view language) const {
  const auto& all = Languages();
  return std::find(all.begin(), all.end(), language) != all.end();
}

const std::string& AvailableGameLanguagesService::DefaultGameLanguage() const { return Languages().front(); }

void LocalizationSettings::SelectStartupLocale() {
  for (const auto& selector : selectors) {
    // An empty answer passes the turn to the next selector, so the order of the list is the order
    // of priority.
    if (auto locale = selector->GetStartupLocale(availableLocales)) {
      selectedLocale = locale;
      return;
    }
  }
}

std::optional<engine::sdk::SystemLanguage> BrovikLocaleSelector::GetStartupLocale(
    const std::vector<engine::sdk::SystemLanguage>& availableLocales) const {
  if (!::Localization::LocalizationSavedLangHelper::HasSaveLang(*preferences_)) return std::nullopt;
  const auto saved = ::Localization::LocalizationSavedLangHelper::GetSavedLang(*preferences_);
  // An unknown code becomes English, but still has to pass the check below: if English is not
  // among the available locales, the answer is empty.
  const auto system = ::Localization::LocalizationConvertHelper::GetSystemLanguage(saved).value_or(
      engine::sdk::SystemLanguage::English);
  if (std::find(availableLocales.begin(), availableLocales.end(), system) == availableLocales.end()) return std::nullopt;
  return system;
}

::Localization::OnChangeLanguage MakeLettoraChangeLanguageHandler(
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<LocalizationSettings> settings,
    std::shared_ptr<Common::ISceneManager> sceneManager, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler) {
  // Captures the shared pointers by value, so the handler keeps the preferences, settings, scene
  // manager and scheduler alive for as long as it exists.
  return ::Localization::OnChangeLanguage{[=](const std::string& newLang) {
    ::Localization::LocalizationSavedLangHelper::SetSavedLang(*preferences, newLang);
    // Has to follow the save, since the selector reads the code from the preferences; the other
    // way round it would pick the previous language again.
    settings->SelectStartupLocale();
    // Loading inside the notification would tear down the scene whose stream is still notifying.
    scheduler->Loop().Post([sceneManager] { sceneManager->LoadSceneAsync(0, Common::LoadSceneMode::Single); });
  }};
}

void LettoraLocalizationInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<AvailableGameLanguagesService>().AsSingle().NonLazy();
  container.BindInterfacesTo<::Localization::LocalizationTimerService>().AsSingle().NonLazy();
  Common::BindingExtensions::BindController<::Localization::RemainingTimeTextController>(container);
  container.Bind<::Localization::OnChangeLanguage>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto preferences = context.Resolve<engine::io::IPreferences>();
        // Not bound in the container: the handler's captures are what keeps these settings alive.
        auto settings = std::make_shared<LocalizationSettings>();
        // Has to match the codes in Languages(). A code added there without its locale here could
        // be saved, but the selector would answer with nothing and the selected locale would not
        // change.
        settings->availableLocales = {engine::sdk::SystemLanguage::English, engine::sdk::SystemLanguage::French,
                                      engine::sdk::SystemLanguage::German, engine::sdk::SystemLanguage::Italian};
        settings->selectors = {std::make_shared<BrovikLocaleSelector>(preferences)};
        return std::make_shared<::Localization::OnChangeLanguage>(MakeLettoraChangeLanguageHandler(
            preferences, settings, context.Resolve<Common::ISceneManager>(),
            context.Resolve<engine::rx::MainThreadScheduler>()));
      })
      .AsCached()
      .NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Localization
