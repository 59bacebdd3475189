/*
 * Serves a fixed list of language codes and wires localisation into the container. The offered
 * set, the membership test and the default are answered from one static list, so they cannot
 * disagree. The settings factory pairs a separate list of locales with a single selector reading
 * the saved language. The installer's factory lambda combines those settings with the preferences,
 * scene manager and scheduler it resolves, so these three must be bound by the time the handler is
 * made.
 */
#include "sample/services/localization/sample_languages.h"

#include <algorithm>

#include "engine/di/container.h"
#include "engine/io/preferences.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/scenes/scene_platform.h"
#include "platform/localisation/localization_startup.h"
#include "platform/localisation/remaining_time_text_controller.h"

namespace SampleGame::Scripts::Localization {

namespace {

const std::vector<std::string>& Languages() {
  // Built on the first call and kept until the program ends, so references handed out outlive the
  // service that returned them. The first entry doubles as the default language, so reordering
  // changes the default.
  static const std::vector<std::string> languages{
      std::string(AvailableGameLanguagesService::EN_US), std::string(AvailableGameLanguagesService::FR_FR),
      std::string(AvailableGameLanguagesService::DE_DE), std::string(AvailableGameLanguagesService::IT_IT),
      std::string(AvailableGameLanguagesService::PT_BR), std::string(AvailableGameLanguagesService::ES_ES)};
  return languages;
}

}  // namespace

const std::vector<std::string>& AvailableGameLanguagesService::AvailableGameLanguages() const { return Languages(); }

bool AvailableGameLanguagesService::IsGameLanguageAvailable(std::string_view language) const {
  const auto& all = Languages();
  // Whole strings are compared with case, so "en_us" does not match "en_US".
  return std::find(all.begin(), all.end(), language) != all.end();
}

const std::string& AvailableGameLanguagesService::DefaultGameLanguage() const { return Languages().front(); }

void BindAvailableGameLanguagesService(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<AvailableGameLanguagesService>().AsSingle().NonLazy();
}

std::shared_ptr<Lettora::Scripts::Runtime::Localization::LocalizationSettings> MakeSampleLocalizationSettings(
    std::shared_ptr<engine::io::IPreferences> preferences) {
  using engine::sdk::SystemLanguage;
  auto settings = std::make_shared<Lettora::Scripts::Runtime::Localization::LocalizationSettings>();
  // A language needs an entry both here and among the codes above: a saved "pt_BR" selects nothing
  // unless Portuguese is listed.
  settings->availableLocales = {SystemLanguage::English, SystemLanguage::French,     SystemLanguage::German,
                                SystemLanguage::Italian, SystemLanguage::Portuguese, SystemLanguage::Spanish};
  settings->selectors = {std::make_shared<SampleGameLocaleSelector>(std::move(preferences))};
  return settings;
}

void SampleGameLocalizationInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<::Localization::RemainingTimeTextController>(container);
  container.Bind<::Localization::OnChangeLanguage>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // Shared by the handler and its settings, so the selector reads the same store the handler
        // saves to.
        auto preferences = context.Resolve<engine::io::IPreferences>();
        return std::make_shared<::Localization::OnChangeLanguage>(
            Lettora::Scripts::Runtime::Localization::MakeLettoraChangeLanguageHandler(
                preferences, MakeSampleLocalizationSettings(preferences), context.Resolve<Common::ISceneManager>(),
                context.Resolve<engine::rx::MainThreadScheduler>()));
      })
      .AsCached()
      .NonLazy();
}

}  // namespace SampleGame::Scripts::Localization
