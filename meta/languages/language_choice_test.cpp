/*
 * Drives the language buttons end to end: a test bed builds the scene and its bindings, taps go
 * through the buttons' pointer handler, and a subscriber on the change stream collects what comes
 * out. The test compares that list with the expected codes, so both order and repeats matter.
 */
#include "meta/languages/language_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::Localization {
namespace {

/// The options menu's four language buttons over a table in `current`, and
/// what the language-change stream carried.
struct ChoiceBed {
  explicit ChoiceBed(const std::string& current) {
    // A header row with no entries is enough, as the choice depends on the current language and
    // not on any text.
    localization->LoadFromString(current, "Key,en_US,fr_FR,de_DE,it_IT\n");
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& canvas = b.AddCanvas("OptionsMenu");
          auto& choice = canvas.GetGameObject().AddComponent<LanguageChoiceScript>();
          float x = -300;
          // es_ES gets a button though the table's header lacks it; the last test case relies on
          // it being refused.
          for (const char* lang : {"en_US", "fr_FR", "de_DE", "it_IT", "es_ES"}) {
            auto& button = b.AddButton(canvas.GetGameObject(), lang, engine::scene::UiRect::At({x, 0}, {100, 100}));
            choice.Add(button, lang);
            buttons[lang] = &button;
            x += 150;
          }
        },
        [this](engine::di::Container& c) {
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<::Localization::IAvailableGameLanguagesService>().FromInstance(
              std::make_shared<::Localization::test_kit::GameLanguages>());
          // One instance serves both interfaces, so a code the script writes through the setter
          // reaches the subscriber below.
          c.BindInterfacesTo<WantToChangeLocalizationStream>().AsSingle();
          container = &c;
        });
    // The stream is hot, so the subscription must exist before the first tap; it comes after Load
    // because Load sets `container`.
    subscription = container->Resolve<::Localization::IWantToChangeLocalizationStream>()->Subscribe(
        [this](const std::string& lang) { asked.push_back(lang); });
    // Taps reach Choose only after Start has subscribed to the buttons, hence a frame before the
    // first tap.
    bed.RunFrames(1);
  }
  void Tap(const std::string& lang) {
    engine::scene::PointerEventData data;
    // at() throws for a code that has no button.
    buttons.at(lang)->OnPointerClick(data);
  }

  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  engine::di::Container* container = nullptr;
  std::map<std::string, engine::scene::Button*> buttons;
  std::vector<std::string> asked;
  engine::rx::Disposable subscription;
};

struct TapCase {
  const char* name;
  const char* current;
  std::vector<std::string> taps;
  std::vector<std::string> asked;
};

TEST(LanguageChoiceScript, AsksForEveryOtherLanguageTappedAndNothingElse) {
  const TapCase cases[] = {
      {"another language", "en_US", {"fr_FR"}, {"fr_FR"}},
      {"the current language", "fr_FR", {"fr_FR"}, {}},
      {"the same language twice asks twice", "en_US", {"it_IT", "it_IT"}, {"it_IT", "it_IT"}},
      {"a code the game does not offer", "en_US", {"es_ES", "de_DE"}, {"de_DE"}},
  };
  for (const TapCase& c : cases) {
    // A new bed per case keeps `asked` from carrying codes over.
    ChoiceBed s(c.current);
    for (const std::string& lang : c.taps) s.Tap(lang);
    EXPECT_EQ(s.asked, c.asked) << c.name;
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Localization
