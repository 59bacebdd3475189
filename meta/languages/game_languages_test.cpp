// Languages offered, the start-up locale, the change handler and the tutorial's flags.

#include <gtest/gtest.h>

#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "foundations/scenes/scene_platform.h"
#include "foundations/streams/subject_stream.h"
#include "meta/languages/game_languages.h"
#include "platform/localisation/localization_saved_lang_helper.h"

namespace Lettora::Scripts::Runtime::Localization {
namespace {

using engine::sdk::SystemLanguage;

TEST(AvailableGameLanguagesService, OffersTheFourCodesExactly) {
  AvailableGameLanguagesService service;
  EXPECT_EQ(service.AvailableGameLanguages(), (std::vector<std::string>{"en_US", "fr_FR", "de_DE", "it_IT"}));
  EXPECT_EQ(service.DefaultGameLanguage(), "en_US");
  for (auto [code, offered] : std::vector<std::pair<std::string, bool>>{
           {"en_US", true}, {"it_IT", true}, {"es_ES", false}, {"EN_us", false}, {"fr_CA", false}, {"", false}}) {
    EXPECT_EQ(service.IsGameLanguageAvailable(code), offered) << code;
  }
}

TEST(BrovikLocaleSelector, AnswersWithTheSavedLanguagesLocaleWhenOffered) {
  engine::testing::TestBed bed;
  BrovikLocaleSelector selector(bed.Preferences());
  const std::vector<SystemLanguage> offered{SystemLanguage::English, SystemLanguage::French};
  EXPECT_EQ(selector.GetStartupLocale(offered), std::nullopt) << "nothing saved";
  ::Localization::LocalizationSavedLangHelper::SetSavedLang(*bed.Preferences(), "fr_FR");
  EXPECT_EQ(selector.GetStartupLocale(offered), SystemLanguage::French);
  ::Localization::LocalizationSavedLangHelper::SetSavedLang(*bed.Preferences(), "de_DE");
  EXPECT_EQ(selector.GetStartupLocale(offered), std::nullopt) << "the engine offers no German locale";
}

struct RecordingSceneManager final : Common::ISceneManager {
  std::shared_ptr<Common::ISceneLoadOperation> LoadSceneAsync(int32_t buildIndex, Common::LoadSceneMode) override {
    loads.push_back({buildIndex, preferences->GetString("CurrentLang")});
    return nullptr;
  }
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::vector<std::pair<int32_t, std::string>> loads;
};

TEST(LettoraChangeLanguageHandler, SavesReselectsAndLoadsSceneZeroAfterTheNotification) {
  engine::testing::TestBed bed;
  auto settings = std::make_shared<LocalizationSettings>();
  settings->availableLocales = {SystemLanguage::English, SystemLanguage::Italian};
  settings->selectors.push_back(std::make_shared<BrovikLocaleSelector>(bed.Preferences()));
  settings->selectedLocale = SystemLanguage::English;
  auto scenes = std::make_shared<RecordingSceneManager>();
  scenes->preferences = bed.Preferences();
  auto handler = MakeLettoraChangeLanguageHandler(
      bed.Preferences(), settings, scenes,
      std::shared_ptr<engine::rx::MainThreadScheduler>(std::shared_ptr<void>(), &bed.Rx()));
  handler("it_IT");
  EXPECT_TRUE(scenes->loads.empty()) << "never inside the notification";
  EXPECT_EQ(bed.Preferences()->GetString("CurrentLang"), "it_IT");
  EXPECT_EQ(settings->selectedLocale, SystemLanguage::Italian);
  bed.RunFrames(1);
  EXPECT_EQ(scenes->loads, (std::vector<std::pair<int32_t, std::string>>{{0, "it_IT"}})) << "saved before the load";
}

class DeviceLanguage final : public Common::SubjectStream<::Localization::DeviceLanguageNotAvailableSignal> {};
struct MenuStates final : Transitions::ICurrentMenuStateController {
  const engine::rx::IReadOnlyReactiveProperty<Transitions::MenuState>& CurrentMenuState() const override {
    return state;
  }
  void TransitionToMenu(Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<Transitions::MenuState> state;
};

TEST(GameLanguageTutorialFlagsController, DueAfterAnUnavailableLanguageBadgeClearedByOptionsAndPlayedOnce) {
  auto device = std::make_shared<DeviceLanguage>();
  auto menus = std::make_shared<MenuStates>();
  GameLanguageTutorialFlagsController flags(device, menus);
  flags.Initialize();
  using P = ShouldShowGameLanguageSplashTutorialProperty;
  EXPECT_EQ(flags.ShouldShowTutorial().Value(), (P{false, false, false}));
  EXPECT_FALSE(flags.TryStartTutorial()) << "not due";

  device->OnNext({"es_ES", true});
  EXPECT_EQ(flags.ShouldShowTutorial().Value(), (P{false, true, true}));
  menus->state.SetValue({Transitions::MenuType::SplashMenu, Transitions::MenuType::OptionMenu,
                         Transitions::TransitionState::Done});
  EXPECT_EQ(flags.ShouldShowTutorial().Value(), (P{false, true, false})) << "the options menu clears the badge";
  EXPECT_TRUE(flags.TryStartTutorial());
  EXPECT_EQ(flags.ShouldShowTutorial().Value(), (P{true, true, true})) << "the badge comes back";
  EXPECT_FALSE(flags.TryStartTutorial()) << "once per run";
  flags.Dispose();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Localization
