// The language change on the real composition: from the home screen's menu
// button to the options menu, a tap on French restarts the game in French,
// and the next launch stays in French.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/root/game_boot.h"
#include "board/testing/scripted_player.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "meta/popups/streams/popup_streams.h"
#include "platform/localisation/localization_manager.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

struct LaunchBed {
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  explicit LaunchBed(std::filesystem::path dataFolder = {}, std::shared_ptr<engine::io::IPreferences> preferences = nullptr) {
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(assets);
    if (dataFolder.empty()) dataFolder = bed.DataFolder();
    if (!preferences) preferences = bed.Preferences();
    boot = std::make_unique<GameBoot>(bed.GetHost(),
                                      BootOptions{dataFolder, preferences, assets.Value(),
                                                  {"abcdefgh12345678", "12345678abcdefgh"}, {},
                                                  engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  bool Reaches(const std::string& menu, int frames = 8000) {
    return bed.RunUntil(
        [&] { return Scene() && boot->Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
  }
  engine::scene::Button& Button(const std::string& id) {
    auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(
        Scene()->Resolve<Common::Component::Runtime::IButton>(id).get());
    EXPECT_NE(wrapper, nullptr) << id;
    return *wrapper->Button.Get();
  }
  void Tap(const std::string& id) { engine::scene::testkit::InputSimulator(bed).TapOn(Button(id)); }
  /// The label a player reads on the button.
  std::string Label(const std::string& id) {
    const auto* text = Button(id).GetGameObject().GetComponentInChildren<engine::scene::Text>(true);
    return text ? text->GetText() : std::string();
  }
  std::string Language() { return Scene()->Resolve<::Localization::ILocalizationManager>()->GetLanguage(); }
  /// The home screen after its appear animation, when its buttons listen.
  bool AtHome() {
    if (!Reaches("SplashMenu")) return false;
    bed.RunFrames(180);
    return true;
  }
};

TEST(OptionsLanguage, FrenchChosenInTheOptionsRestartsTheGameInFrenchAndTheNextLaunchKeepsIt) {
  // A first launch through consent into level 1: the next one starts at home.
  LaunchBed first;
  ASSERT_TRUE(first.bed.RunUntil([&] { return first.boot->Report().stepsAnswered == 6; }, 1200));
  first.bed.RunFrames(120);  // the popup's opening animation
  auto accept = first.Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
  engine::scene::testkit::InputSimulator(first.bed).TapOn(*accept->GetComponent<engine::scene::Button>());
  ASSERT_TRUE(first.Reaches("InGameMenu"));

  LaunchBed second(first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(second.AtHome()) << second.boot->Report().menu;
  EXPECT_EQ(second.Language(), "en_US");
  EXPECT_EQ(second.Label("SplashMenu/PlayButton"), "Play");
  second.Tap("SplashMenu/BurgerMenuButton");
  ASSERT_TRUE(second.Reaches("OptionMenu")) << second.boot->Report().menu;
  EXPECT_EQ(second.Label("OptionsMenu/Language/de_DE"), "German");

  // The tap on the current language asks for nothing; French restarts from scene 0.
  std::weak_ptr<engine::di::Container> before = second.Scene();
  second.Tap("OptionsMenu/Language/en_US");
  second.bed.RunFrames(30);
  EXPECT_FALSE(before.expired()) << "the current language restarted the game";
  second.Tap("OptionsMenu/Language/fr_FR");
  ASSERT_TRUE(second.bed.RunUntil([&] { return before.expired() && second.Scene() != nullptr; }, 3000))
      << second.boot->Report().menu;
  ASSERT_TRUE(second.AtHome()) << second.boot->Report().menu;
  EXPECT_EQ(second.Language(), "fr_FR");
  EXPECT_EQ(second.Label("SplashMenu/PlayButton"), "Jouer");
  second.Tap("SplashMenu/BurgerMenuButton");
  ASSERT_TRUE(second.Reaches("OptionMenu")) << second.boot->Report().menu;
  EXPECT_EQ(second.Label("OptionsMenu/Language/de_DE"), "Allemand");
  // Back goes home.
  second.Tap("OptionsMenu/BackButton");
  ASSERT_TRUE(second.Reaches("SplashMenu", 3000)) << second.boot->Report().menu;

  // The next launch, on an English device, stays in French.
  LaunchBed third(first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(third.AtHome()) << third.boot->Report().menu;
  EXPECT_EQ(third.Language(), "fr_FR");
  EXPECT_EQ(third.Label("SplashMenu/PlayButton"), "Jouer");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
