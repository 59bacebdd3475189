// The language change on the real composition: from the home screen's menu
// button to the options menu's languages panel, French is asked for; Cancel
// changes nothing, Accept restarts the game in French, and the next launch
// stays in French.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/text.h"
#include "meta/languages/languages_panel.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

/// The language a player reads the game in.
std::string GameLanguage(StartBed& launch) {
  return launch.Scene()->Resolve<::Localization::ILocalizationManager>()->GetLanguage();
}

Localization::TransitionState PanelState(StartBed& launch) {
  return launch.Scene()->Resolve<Localization::ILanguagePanelController>()->TransitionState().Value();
}

bool ConfirmationShows(StartBed& launch) {
  auto popups = launch.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  return launch.bed.RunUntil([&] {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == Popups::PopupType::ConfirmChangeLanguage &&
           state.TransitionState == ::Popups::PopupTransitionState::Opened;
  }, 600);
}

bool NoPopup(StartBed& launch) {
  auto popups = launch.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  return launch.bed.RunUntil(
      [&] { return popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed; }, 600);
}

/// Opens the panel and asks for the language of its first row.
void AskForFirstOtherLanguage(StartBed& launch) {
  launch.Tap("PauseMenu/LanguageButtonRoot");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return PanelState(launch) == Localization::TransitionState::Opened; }, 300));
  launch.Tap("LanguagePanel/Language/0");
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
  EXPECT_EQ(second.Label("PauseMenu/LanguageButtonRoot"), "English");

  // Cancel: the preference and the scene stay as they were.
  std::weak_ptr<engine::di::Container> before = second.Scene();
  AskForFirstOtherLanguage(second);
  EXPECT_EQ(second.Label("LanguagePanel/Language/0"), "French");
  ASSERT_TRUE(ConfirmationShows(second));
  EXPECT_EQ(second.Scene()->Resolve<engine::scene::Text>("Popup/ConfirmChangeLanguage/Text")->GetText(),
            "Would you like to play in French?");
  second.Tap("Popup/ConfirmChangeLanguage/DeclineButton");
  ASSERT_TRUE(NoPopup(second));
  second.bed.RunFrames(30);
  EXPECT_FALSE(before.expired()) << "a cancelled confirmation restarted the game";
  EXPECT_EQ(GameLanguage(second), "en_US");
  EXPECT_EQ(first.bed.Preferences()->GetString("CurrentLang", ""), "en_US") << "a cancelled confirmation saved";

  // Accept: the game restarts from scene 0 in French.
  ASSERT_EQ(PanelState(second), Localization::TransitionState::Opened);
  second.Tap("LanguagePanel/Language/0");
  ASSERT_TRUE(ConfirmationShows(second));
  second.Tap("Popup/ConfirmChangeLanguage/AcceptButton");
  ASSERT_TRUE(second.bed.RunUntil([&] { return before.expired() && second.Scene() != nullptr; }, 3000))
      << second.boot->Report().menu;
  ASSERT_TRUE(second.AtHome()) << second.boot->Report().menu;
  EXPECT_EQ(GameLanguage(second), "fr_FR");
  EXPECT_EQ(second.Label("SplashMenu/PlayButton"), "Jouer");
  ASSERT_TRUE(second.OpensBurgerMenu());
  second.Tap("BurgerMenu/OptionsButton");
  ASSERT_TRUE(second.ReachesMenu("OptionMenu")) << second.boot->Report().menu;
  EXPECT_EQ(second.Label("PauseMenu/LanguageButtonRoot"), "Français");
  // The back key closes the panel first, then leaves the menu.
  AskForFirstOtherLanguage(second);
  ASSERT_TRUE(ConfirmationShows(second));
  second.Back();
  ASSERT_TRUE(NoPopup(second));
  second.Back();
  ASSERT_TRUE(second.bed.RunUntil([&] { return PanelState(second) == Localization::TransitionState::Closed; }, 300));
  EXPECT_TRUE(second.ReachesMenu("OptionMenu", 10)) << "the back key that closed the panel left the menu";
  second.Back();
  ASSERT_TRUE(second.ReachesMenu("SplashMenu", 3000)) << second.boot->Report().menu;

  // The next launch, on an English device, stays in French.
  StartBed third(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(third.AtHome()) << third.boot->Report().menu;
  EXPECT_EQ(GameLanguage(third), "fr_FR");
  EXPECT_EQ(third.Label("SplashMenu/PlayButton"), "Jouer");
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
