// The sample game's six languages, its start-up locale selector, and the
// language-change handler its installer binds.

#include "sample/services/localization/sample_languages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/testing/test_bed.h"
#include "foundations/scenes/scene_platform.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_saved_lang_helper.h"
#include "platform/localisation/localization_startup.h"

namespace SampleGame::Scripts::Localization {
namespace {

using engine::sdk::SystemLanguage;
using SavedLang = ::Localization::LocalizationSavedLangHelper;

TEST(SampleAvailableGameLanguagesService, OffersTheSixCodesExactly) {
  AvailableGameLanguagesService service;
  // Vector equality also checks the order, which matters because the first code is the default.
  EXPECT_EQ(service.AvailableGameLanguages(),
            (std::vector<std::string>{"en_US", "fr_FR", "de_DE", "it_IT", "pt_BR", "es_ES"}));
  EXPECT_EQ(service.DefaultGameLanguage(), "en_US");
  // Compares addresses, not contents. The second service is a temporary, but the list it refers to
  // is static and outlives it.
  EXPECT_EQ(&service.AvailableGameLanguages(), &AvailableGameLanguagesService().AvailableGameLanguages())
      << "one set shared by every instance";
  // The refused rows cover a wrong case in either half of the code, a language that is not
  // offered, and an offered language with another region: "pt_PT" is not taken for "pt_BR".
  for (auto [code, offered] : std::vector<std::pair<std::string, bool>>{{"pt_BR", true},
                                                                        {"es_ES", true},
                                                                        {"EN_US", false},
                                                                        {"en_us", false},
                                                                        {"nl_NL", false},
                                                                        {"pt_PT", false},
                                                                        {"", false}}) {
    EXPECT_EQ(service.IsGameLanguageAvailable(code), offered) << code;
  }
}

TEST(SampleGameLocaleSelector, AnswersTheSavedLanguagesLocaleWhenTheSettingsOfferIt) {
  engine::testing::TestBed bed;
  const auto settings = MakeSampleLocalizationSettings(bed.Preferences());
  // Stops the test on a wrong count, because front() on an empty vector is undefined.
  ASSERT_EQ(settings->selectors.size(), 1u);
  const auto& selector = *settings->selectors.front();
  EXPECT_EQ(selector.GetStartupLocale(settings->availableLocales), std::nullopt)
      << "nothing saved: the next selector decides";
  for (auto [saved, locale] : std::vector<std::pair<std::string, std::optional<SystemLanguage>>>{
           {"pt_BR", SystemLanguage::Portuguese},
           {"es_ES", SystemLanguage::Spanish},
           {"de_DE", SystemLanguage::German},
           {"nl_NL", std::nullopt},  // known to the conversion, not offered by the sample game
       }) {
    // Each row overwrites the code saved by the row before, and the same selector object is asked
    // again. It must therefore read the preferences on each call rather than once when it is
    // built.
    SavedLang::SetSavedLang(*bed.Preferences(), saved);
    EXPECT_EQ(selector.GetStartupLocale(settings->availableLocales), locale) << saved;
  }
}

// Stands in for scene loading and notes the saved language at the moment of each load, which makes
// the order of saving and loading visible.
struct RecordingSceneManager final : Common::ISceneManager {
  std::shared_ptr<Common::ISceneLoadOperation> LoadSceneAsync(int32_t buildIndex, Common::LoadSceneMode) override {
    // The preferences pointer must be set before the first load, since it is used here without a
    // check. A load requested before the save would record the old code instead of the new one.
    loads.push_back({buildIndex, preferences->GetString("CurrentLang")});
    return nullptr;
  }
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::vector<std::pair<int32_t, std::string>> loads;
};

TEST(SampleGameLocalizationInstaller, BindsAChangeHandlerThatSavesThenReloadsSceneZeroAfterTheCall) {
  engine::testing::TestBed bed;
  auto scenes = std::make_shared<RecordingSceneManager>();
  scenes->preferences = bed.Preferences();
  // Filled in by the binding callback below, so that the test can resolve from the container once
  // Load has returned.
  engine::di::Container* container = nullptr;
  bed.Load([](engine::scene::SceneBuilder&) {},
           [&](engine::di::Container& c) {
             c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
             c.Bind<Common::ISceneManager>().FromInstance(scenes);
             c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
                 bed.SharedRx());
             c.Bind<engine::core::Clocks>().FromInstance(
                 bed.SharedClocks());
             c.Bind<::Localization::ILocalizationHelperService>().FromInstance(
                 std::make_shared<::Localization::test_kit::RecordingLanguageService>());
             BindAvailableGameLanguagesService(c);
             c.BindInterfacesTo<::Localization::LocalizationManager>().AsSingle();
             // The installer's handler factory resolves the preferences, scene manager and
             // scheduler, all bound above.
             c.Install<SampleGameLocalizationInstaller>();
             container = &c;
           });
  // Compares pointers: resolving the contract and the class must give the same object.
  EXPECT_EQ(container->Resolve<::Localization::IAvailableGameLanguagesService>(),
            container->Resolve<AvailableGameLanguagesService>())
      << "one instance for the class and its contract";
  auto handler = container->Resolve<::Localization::OnChangeLanguage>();
  (*handler)("es_ES");
  EXPECT_EQ(bed.Preferences()->GetString("CurrentLang"), "es_ES");
  // The save is visible as soon as the handler returns, but the load waits for the scheduler, so
  // the list is still empty here.
  EXPECT_TRUE(scenes->loads.empty()) << "never inside the call";
  bed.RunFrames(1);
  // Exactly one load of scene 0, with "es_ES" already stored when it was requested.
  EXPECT_EQ(scenes->loads, (std::vector<std::pair<int32_t, std::string>>{{0, "es_ES"}}));
}

TEST(SampleLanguageChange, SelectsTheNewLanguagesLocale) {
  engine::testing::TestBed bed;
  auto settings = MakeSampleLocalizationSettings(bed.Preferences());
  // Starts from another locale, so that the expectation below can only hold if the handler changes
  // it.
  settings->selectedLocale = SystemLanguage::English;
  auto scenes = std::make_shared<RecordingSceneManager>();
  scenes->preferences = bed.Preferences();
  // The handler is made directly, without a container, so the test keeps hold of the settings
  // object it changes.
  auto handler = Lettora::Scripts::Runtime::Localization::MakeLettoraChangeLanguageHandler(
      bed.Preferences(), settings, scenes,
      bed.SharedRx());
  handler("pt_BR");
  // No frame is run between the call and this check, so the locale must change inside the call,
  // unlike the scene load.
  EXPECT_EQ(settings->selectedLocale, SystemLanguage::Portuguese);
}

}  // namespace
}  // namespace SampleGame::Scripts::Localization
