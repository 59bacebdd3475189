// Languages offered, the start-up locale, the change handler and the installer.

#include <gtest/gtest.h>

#include "engine/di/container.h"
#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "foundations/scenes/scene_platform.h"
#include "meta/languages/game_languages.h"
#include "engine/scene/text.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_timer_service.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "platform/localisation/localization_saved_lang_helper.h"

namespace Lettora::Scripts::Runtime::Localization {
namespace {

using engine::sdk::SystemLanguage;

// The whole list is compared, so a change in its order fails here as well as a missing code.
TEST(AvailableGameLanguagesService, OffersTheFourCodesExactly) {
  AvailableGameLanguagesService service;
  EXPECT_EQ(service.AvailableGameLanguages(), (std::vector<std::string>{"en_US", "fr_FR", "de_DE", "it_IT"}));
  EXPECT_EQ(service.DefaultGameLanguage(), "en_US");
  // The refused codes are near misses as well as strangers: "EN_us" differs only in case, "fr_CA"
  // only in region, and the empty string must not match either.
  for (auto [code, offered] : std::vector<std::pair<std::string, bool>>{
           {"en_US", true}, {"it_IT", true}, {"es_ES", false}, {"EN_us", false}, {"fr_CA", false}, {"", false}}) {
    EXPECT_EQ(service.IsGameLanguageAvailable(code), offered) << code;
  }
}

TEST(BrovikLocaleSelector, AnswersWithTheSavedLanguagesLocaleWhenOffered) {
  engine::testing::TestBed bed;
  // Shares the bed's preferences, so each language saved below is seen by the next call without
  // making a new selector.
  BrovikLocaleSelector selector(bed.Preferences());
  const std::vector<SystemLanguage> offered{SystemLanguage::English, SystemLanguage::French};
  EXPECT_EQ(selector.GetStartupLocale(offered), std::nullopt) << "nothing saved";
  ::Localization::LocalizationSavedLangHelper::SetSavedLang(*bed.Preferences(), "fr_FR");
  EXPECT_EQ(selector.GetStartupLocale(offered), SystemLanguage::French);
  ::Localization::LocalizationSavedLangHelper::SetSavedLang(*bed.Preferences(), "de_DE");
  // "de_DE" converts to German, which is not in the offered pair. The answer is empty rather than
  // English, because the English fallback is for codes the conversion does not know.
  EXPECT_EQ(selector.GetStartupLocale(offered), std::nullopt) << "the engine offers no German locale";
}

// Stands in for scene loading and notes, with each scene index, the language saved at that moment.
// This lets a test prove the order of saving and loading and not just that both happened.
struct RecordingSceneManager final : Common::ISceneManager {
  std::shared_ptr<Common::ISceneLoadOperation> LoadSceneAsync(int32_t buildIndex, Common::LoadSceneMode) override {
    loads.push_back({buildIndex, preferences->GetString("CurrentLang")});
    // The change handler ignores the returned operation, so null is enough here.
    return nullptr;
  }
  // Has to be set before a load, since LoadSceneAsync reads through it. The installer test leaves
  // it null because it never changes the language.
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::vector<std::pair<int32_t, std::string>> loads;
};

TEST(LettoraChangeLanguageHandler, SavesReselectsAndLoadsSceneZeroAfterTheNotification) {
  engine::testing::TestBed bed;
  auto settings = std::make_shared<LocalizationSettings>();
  settings->availableLocales = {SystemLanguage::English, SystemLanguage::Italian};
  settings->selectors.push_back(std::make_shared<BrovikLocaleSelector>(bed.Preferences()));
  // Starts on English so that the move to Italian is a visible change.
  settings->selectedLocale = SystemLanguage::English;
  auto scenes = std::make_shared<RecordingSceneManager>();
  scenes->preferences = bed.Preferences();
  auto handler = MakeLettoraChangeLanguageHandler(
      bed.Preferences(), settings, scenes,
      bed.SharedRx());
  handler("it_IT");
  // Checked before any frame runs: the handler has returned, and the load is only waiting in the
  // loop's queue.
  EXPECT_TRUE(scenes->loads.empty()) << "never inside the notification";
  EXPECT_EQ(bed.Preferences()->GetString("CurrentLang"), "it_IT");
  // Saving and reselecting have already happened inside the call; only the load is put off.
  EXPECT_EQ(settings->selectedLocale, SystemLanguage::Italian);
  // One frame is enough to dispatch the posted load.
  bed.RunFrames(1);
  // A single entry for scene 0, with "it_IT" already in the preferences when the load was asked
  // for.
  EXPECT_EQ(scenes->loads, (std::vector<std::pair<int32_t, std::string>>{{0, "it_IT"}})) << "saved before the load";
}

// The one countdown writer and the timer writer come from this row, over the real table.
TEST(LettoraLocalizationInstaller, BindsTheTimerTheCountdownTextsAndTheChangeHandler) {
  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  bed.Load([](engine::scene::SceneBuilder&) {},
           [&](engine::di::Container& c) {
             // Kept from inside the binding callback so the test can resolve from the same
             // container after the load.
             container = &c;
             // The change handler's factory resolves the preferences, the scene manager and the
             // scheduler, so the test has to supply these three along with what the timer classes
             // use.
             c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
             c.Bind<engine::core::Clocks>().FromInstance(bed.SharedClocks());
             c.Bind<Common::ISceneManager>().FromInstance(std::make_shared<RecordingSceneManager>());
             c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
             c.Bind<::Localization::ILocalizationHelperService>().FromInstance(
                 std::make_shared<::Localization::test_kit::RecordingLanguageService>());
             c.BindInterfacesTo<::Localization::LocalizationManager>().AsSingle();
             c.Install<LettoraLocalizationInstaller>();
           });
  // A table with just its header row: the language is loaded, but there are no texts in it.
  container->Resolve<::Localization::ILocalizationManager>()->LoadFromString("en_US", "Key,en_US\n");
  auto controller = container->Resolve<::Localization::RemainingTimeTextController>();
  // The cast moves the class pointer to its contract base, so the two addresses can be compared
  // even if that base does not lie at the start of the object.
  EXPECT_EQ(container->Resolve<::Localization::IRemainingTimeTextController>().get(),
            static_cast<::Localization::IRemainingTimeTextController*>(controller.get()))
      << "one instance behind the class and its contract";
  auto field = std::make_shared<engine::scene::Text>();
  // The end time lies 75 seconds after the bed's current time, and no time passes before the
  // check: 75 = 60 + 15, hence "01:15".
  controller->ManageText(field, engine::core::DateTime::Now(bed.Clocks()) + engine::core::TimeSpan::FromSeconds(75), "",
                         ::Localization::RemainingTimeTextFormat::DigitalTimer);
  EXPECT_EQ(field->GetText(), "01:15");
  // 61 seconds split into one minute and one second, each padded to two digits.
  EXPECT_EQ(container->Resolve<::Localization::ILocalizationTimerService>()->GetTimer(
                engine::core::TimeSpan::FromSeconds(61), true, true, 1, 4),
            "*01m**01s*");
  EXPECT_TRUE(container->Resolve<::Localization::IAvailableGameLanguagesService>()->IsGameLanguageAvailable("de_DE"));
  // Checks only that the handler holds a function; calling it would save a language and post a
  // scene load.
  EXPECT_TRUE(static_cast<bool>(container->Resolve<::Localization::OnChangeLanguage>()->action));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Localization
