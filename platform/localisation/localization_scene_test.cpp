#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/memory_preferences.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/test_kit.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/sdk/system_language.h"
#include "platform/testing/platform_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_installer.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "platform/localisation/text_localization_scripts.h"

namespace Localization {
namespace {

using engine::scene::SceneBuilder;
using engine::scene::Text;

using test_kit::Borrow;

// The interface inherits the observable virtually, so the signal source's subscription code serves
// it and one object can be both pushed by a test and bound as the player's language stream.
class ChangeRequests final : public PlatformTestKit::SignalSource<std::string>, public IWantToChangeLocalizationStream {
 public:
  ChangeRequests() : PlatformTestKit::SignalSource<std::string>(false) {}
};

/// The game on the scene layer: scene 0 is the loading scene, scene 1 the main
/// scene whose installer brings the localisation in; the engine's services
/// and the start-up chain's request come from the application's container.
class LocalizationSceneTest : public ::testing::Test {
 protected:
  // Scene indexes follow the order of the AddScene calls: "Loading" becomes 0, the scene a
  // language change goes back to, and "Main" becomes 1, the one OpenMain loads.
  LocalizationSceneTest() {
    loader->Put("Localization", "Key,en_US,fr_FR,de_DE,it_IT\nPlay,Play,Jouer,Spielen,Gioca\n");
    app->Bind<engine::io::IPreferences>().FromInstance(preferences);
    app->Bind<engine::sdk::DeviceLanguage>().FromInstance(
        std::make_shared<engine::sdk::DeviceLanguage>(engine::sdk::SystemLanguage::Italian));
    app->Bind<IAvailableGameLanguagesService>().FromInstance(std::make_shared<test_kit::GameLanguages>());
    app->Bind<engine::io::IAssetLoader>().FromInstance(loader);
    app->Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(
        std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
    app->Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(rxScheduler));
    app->Bind<engine::core::Clocks>().FromInstance(Borrow(bed.Clocks()));
    // Owned elsewhere, but with a control block: the default action holds it weakly.
    app->Bind<engine::scene::SceneManager>().FromInstance(
        std::shared_ptr<engine::scene::SceneManager>(&bed.Scenes(), [](engine::scene::SceneManager*) {}));
    app->Start();
    bed.Scenes().SetParentContainer(app);
    bed.Scenes().AddScene({"Loading", [](SceneBuilder& b) { b.Object("LoadingScreen"); }, {}});
    bed.Scenes().AddScene({"Main", [this](SceneBuilder& b) { BuildMain(b); },
                         [this](engine::di::Container& c) {
                           c.Bind<Common::IObservable<WantToInitializeLocalizationInfo>>().FromInstance(request);
                           c.Bind<IWantToChangeLocalizationStream>().FromInstance(changes);
                           // Read when the main scene installs its bindings, not when the fixture
                           // is built, so a test may still set gameAction before OpenMain. It has
                           // to be bound ahead of the installer for the game's action to win over
                           // the default one.
                           if (gameAction) c.Bind<OnChangeLanguage>().FromInstance(gameAction);
                           c.Install<LocalizationInstallerFromFile>();
                         }});
  }
  // Runs while bed and the sources are still alive; the container holds borrowed pointers into
  // bed.
  ~LocalizationSceneTest() override { app->Dispose(); }

  // Runs at each opening of the main scene and points the label members at the new objects. After
  // a reload the old pointers are stale until OpenMain has run again. The "scene " prefix makes an
  // untouched label distinguishable from a translated one or from one that shows its key.
  void BuildMain(SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Menu");
    const auto labelled = [&](const char* name, const char* key) -> Text& {
      auto& text = b.AddText(canvas.GetGameObject(), name, {}, std::string("scene ") + name);
      auto& script = text.GetGameObject().AddComponent<TextLocalizationScript>();
      script.SetText(text);
      script.SetKey(key);
      return text;
    };
    play = &labelled("Play", "Play");
    missing = &labelled("Missing", "No_Such_Key");
    unkeyed = &labelled("Unkeyed", "");
    auto& later = b.Ui("Later", canvas.GetGameObject());
    // Switched off before the script is added, so the label's Start waits until a test activates
    // the object.
    later.SetActive(false);
    auto& lateText = b.AddText(later, "LateLabel", {}, "scene late");
    auto& lateScript = lateText.GetGameObject().AddComponent<RichTextUiLocalizationScript>();
    lateScript.SetText(lateText);
    lateScript.SetKey("Play");
    lateObject = &later;
    this->lateText = &lateText;
  }

  // Two frames bring the scene up. A failed assertion here ends this helper, not the calling test.
  void OpenMain() {
    bed.Scenes().LoadSceneAsync(1).Forget();
    bed.RunFrames(2);
    ASSERT_EQ(bed.Scenes().ActiveScene()->Name(), "Main");
  }

  // Stays the first member: the scheduler reference and the asset loader are built from it, and
  // members are destroyed in reverse order, so it goes last.
  engine::testing::TestBed bed;
  engine::rx::MainThreadScheduler& rxScheduler = bed.Rx();
  engine::core::ScopedLogCapture log;
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> loader =
      std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<PlatformTestKit::SignalSource<WantToInitializeLocalizationInfo>> request =
      std::make_shared<PlatformTestKit::SignalSource<WantToInitializeLocalizationInfo>>();
  std::shared_ptr<ChangeRequests> changes = std::make_shared<ChangeRequests>();
  std::shared_ptr<OnChangeLanguage> gameAction;
  std::shared_ptr<engine::di::Container> app = engine::di::Container::Create();
  Text* play = nullptr;
  Text* missing = nullptr;
  Text* unkeyed = nullptr;
  Text* lateText = nullptr;
  engine::scene::GameObject* lateObject = nullptr;
};

TEST_F(LocalizationSceneTest, LabelsKeepTheirSceneTextUntilTheTableIsLoaded) {
  OpenMain();
  EXPECT_EQ(play->GetText(), "scene Play");
  request->Push();
  bed.RunFrames(3);
  EXPECT_EQ(play->GetText(), "Gioca");  // the device is Italian
  // An unknown key replaces the scene's text with the key itself, while an empty key leaves the
  // label alone.
  EXPECT_EQ(missing->GetText(), "No_Such_Key");
  EXPECT_TRUE(log->Contains("Key \"No_Such_Key\" not found in trad dictionary - "));
  EXPECT_EQ(unkeyed->GetText(), "scene Unkeyed");
}

TEST_F(LocalizationSceneTest, ALabelThatStartsAfterTheLoadFillsAtOnce) {
  OpenMain();
  request->Push();
  bed.RunFrames(3);
  EXPECT_EQ(lateText->GetText(), "scene late");
  lateObject->SetActive(true);
  bed.RunFrames(1);  // Start runs in the next Update pass
  EXPECT_EQ(lateText->GetText(), "Gioca");
}

// The saved value is checked before a frame runs, because the save happens inside the push; the
// scene switch needs the next frame. The second opening shows that the saved language beats the
// device: de_DE gives "Spielen" although the device is still Italian.
TEST_F(LocalizationSceneTest, ALanguageChangeSavesTheLanguageAndReloadsSceneZero) {
  OpenMain();
  request->Push();
  bed.RunFrames(3);
  changes->Push("de_DE");
  EXPECT_EQ(std::get<std::string>(preferences->SavedValues().at("CurrentLang")), "de_DE");
  bed.RunFrames(1);
  EXPECT_EQ(bed.Scenes().ActiveScene()->Name(), "Loading");

  // The next start-up reads the saved language.
  OpenMain();
  request->Push();
  bed.RunFrames(3);
  EXPECT_EQ(play->GetText(), "Spielen");
}

// The change controller stops the empty id before the action is called, so the default action,
// which would save and reload, does not run.
TEST_F(LocalizationSceneTest, AnEmptyRequestNeitherSavesNorReloads) {
  OpenMain();
  changes->Push("");
  bed.RunFrames(2);
  EXPECT_FALSE(preferences->SavedValues().contains("CurrentLang"));
  EXPECT_EQ(bed.Scenes().ActiveScene()->Name(), "Main");
  EXPECT_TRUE(log->Contains("Impossible to update language, new lang is null or empty"));
}

// Staying in "Main" shows that the default action did not run beside the game's own.
TEST_F(LocalizationSceneTest, TheGameActionBoundBeforeTheInstallerIsKept) {
  std::string asked;
  gameAction =
      std::make_shared<OnChangeLanguage>(OnChangeLanguage{[&asked](const std::string& lang) { asked = lang; }});
  OpenMain();
  changes->Push("fr_FR");
  bed.RunFrames(2);
  EXPECT_EQ(asked, "fr_FR");
  EXPECT_EQ(bed.Scenes().ActiveScene()->Name(), "Main");
}

}  // namespace
}  // namespace Localization
