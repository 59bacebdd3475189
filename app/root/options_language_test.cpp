// The language change on the real composition: from the home screen's menu
// button to the options menu, a tap on French restarts the game in French,
// and the next launch stays in French.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

/// The language a player reads the game in.
std::string GameLanguage(StartBed& launch) {
  return launch.Scene()->Resolve<::Localization::ILocalizationManager>()->GetLanguage();
}

TEST(OptionsLanguage, FrenchChosenInTheOptionsRestartsTheGameInFrenchAndTheNextLaunchKeepsIt) {
  // A first launch through consent into level 1: the next one starts at home.
  StartBed first;
  ASSERT_TRUE(first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200));
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));

  StartBed second(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(second.AtHome()) << second.boot->Report().menu;
  EXPECT_EQ(GameLanguage(second), "en_US");
  EXPECT_EQ(second.Label("SplashMenu/PlayButton"), "Play");
  ASSERT_TRUE(second.OpensBurgerMenu());
  second.Tap("BurgerMenu/OptionsButton");
  ASSERT_TRUE(second.ReachesMenu("OptionMenu")) << second.boot->Report().menu;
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
  EXPECT_EQ(GameLanguage(second), "fr_FR");
  EXPECT_EQ(second.Label("SplashMenu/PlayButton"), "Jouer");
  ASSERT_TRUE(second.OpensBurgerMenu());
  second.Tap("BurgerMenu/OptionsButton");
  ASSERT_TRUE(second.ReachesMenu("OptionMenu")) << second.boot->Report().menu;
  EXPECT_EQ(second.Label("OptionsMenu/Language/de_DE"), "Allemand");
  // Back goes home.
  second.Tap("OptionsMenu/BackButton");
  ASSERT_TRUE(second.ReachesMenu("SplashMenu", 3000)) << second.boot->Report().menu;

  // The next launch, on an English device, stays in French.
  StartBed third(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(third.AtHome()) << third.boot->Report().menu;
  EXPECT_EQ(GameLanguage(third), "fr_FR");
  EXPECT_EQ(third.Label("SplashMenu/PlayButton"), "Jouer");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
