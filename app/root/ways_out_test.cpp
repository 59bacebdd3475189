// The player's ways out, on the composed game: the back key leaves a level for
// the home screen; Levels opens the list of the current category, whose way
// back leads home and whose playable level plays at a tap; the in-game home
// button leaves that level too; on the home screen the back key asks to quit,
// Stay keeps the game and Quit leaves it in order once the popup has closed.
// The burger menu on the home screen closes every way and leads to the options.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "app/root/start_bed.h"
#include "engine/scene/test_kit.h"
#include "game/ingame/burger_menu_controller.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/level_list_test_kit.h"
#include "game/levels/gallery/level_menu_views.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_controller.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using Popups::PopupType;
using ::Popups::PopupTransitionState;

Levels::LevelListItemView* ItemOf(StartBed& s, int32_t index) {
  return Levels::testkit::ItemOf<Levels::ShippedLevelListGame>(*s.Scene(), index);
}
size_t ShownItemCount(StartBed& s) { return Levels::testkit::ShownItems<Levels::ShippedLevelListGame>(*s.Scene()).size(); }

TEST(WaysOut, TheBackKeyTheLevelMenuAndTheQuitPopupLeadWhereThePlayerAsks) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  auto& board = s.Board();
  // Level 2 may open on its embedded tutorial, which a move ends.
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         s.Player().MakeValidMoves(1) == 1) {
  }
  s.bed.RunFrames(60);
  s.Back();
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;

  // Levels, and back.
  s.Tap("SplashMenu/LevelMenuButton");
  ASSERT_TRUE(s.ReachesMenu("LevelMenu")) << s.Report().menu;
  s.bed.RunFrames(30);
  EXPECT_GE(ShownItemCount(s), 2u) << "the levels of the current category";
  EXPECT_TRUE(ItemOf(s, 1)) << "level 2's category holds level 1";
  const std::string header = s.Scene()->Resolve<Levels::LevelMenuExposer>()->ProgressionText;
  EXPECT_EQ(header.substr(0, 2), "1/") << header;
  s.Tap("LevelMenu/BackButton");
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;

  // Levels again: level 3, not played yet, plays at a tap.
  s.Tap("SplashMenu/LevelMenuButton");
  ASSERT_TRUE(s.ReachesMenu("LevelMenu")) << s.Report().menu;
  s.bed.RunFrames(30);
  Levels::LevelListItemView* third = ItemOf(s, 3);
  ASSERT_TRUE(third);
  engine::scene::testkit::InputSimulator(s.bed).TapOn(*third->button.Get());
  ASSERT_TRUE(s.ReachesMenu("InGameMenu")) << s.Report().menu;
  ASSERT_TRUE(s.LevelReady(3));
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         s.Player().MakeValidMoves(1) == 1) {
  }
  s.bed.RunFrames(120);
  // Level 3's grid carries the chest's first coin: its first tooltip holds the level until the player closes it.
  s.CloseChestTooltipIfShown();
  s.Tap("InGameMenu/HomeButton");
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;

  // The burger menu, left by its button, by a tap on the grey back beside its panel and by the back key
  // (which asks nothing of the home screen behind it); then its options entry, whose back button comes home.
  auto burger = s.Scene()->Resolve<InGame::BurgerMenuStateController>();
  auto quitView = s.Scene()->Resolve<engine::scene::GameObject>("Popup/ApplicationQuit/Root");
  const std::pair<const char*, std::function<void()>> leaves[] = {
      {"close button", [&] { s.Tap("BurgerMenu/CloseButton"); }},
      {"grey back", [&] { engine::scene::testkit::InputSimulator(s.bed).Tap({950, 960}); }},
      {"back key", [&] { s.Back(); }},
  };
  for (const auto& [name, leave] : leaves) {
    ASSERT_TRUE(s.OpensBurgerMenu()) << name << ": the home screen listens again";
    leave();
    EXPECT_TRUE(s.bed.RunUntil([&] { return burger->Value().State == ::Transitions::BurgerMenuState::Closed; }, 60)) << name;
    s.bed.RunFrames(30);
    EXPECT_FALSE(quitView->ActiveInHierarchy()) << name;
    EXPECT_NE(s.Report().menu.find("To SplashMenu, state Done"), std::string::npos) << name << ": " << s.Report().menu;
  }
  ASSERT_TRUE(s.OpensBurgerMenu());
  s.Tap("BurgerMenu/OptionsButton");
  ASSERT_TRUE(s.ReachesMenu("OptionMenu")) << s.Report().menu;
  EXPECT_EQ(burger->Value().State, ::Transitions::BurgerMenuState::Closed) << "slid out before the options open";
  s.Tap("OptionsMenu/BackButton");
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;

  // The quit question: Stay, then Quit.
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<PopupType>>();
  auto quitPopupIs = [&](PopupTransitionState state) {
    const auto& popup = popups->CurrentPopupState().Value();
    return popup.CustomInfo == PopupType::ApplicationQuit && popup.TransitionState == state;
  };
  auto view = s.Scene()->Resolve<engine::scene::GameObject>("Popup/ApplicationQuit/Root");
  s.Back();
  ASSERT_TRUE(s.bed.RunUntil([&] { return quitPopupIs(PopupTransitionState::Opened); }, 300));
  EXPECT_TRUE(view->ActiveInHierarchy());
  s.Tap("Popup/ApplicationQuit/DeclineButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return quitPopupIs(PopupTransitionState::Closed); }, 300));
  s.bed.RunFrames(30);
  EXPECT_FALSE(view->ActiveSelf());
  EXPECT_EQ(s.quits, 0);
  s.Back();
  ASSERT_TRUE(s.bed.RunUntil([&] { return quitPopupIs(PopupTransitionState::Opened); }, 300));
  s.bed.RunFrames(10);
  s.Tap("Popup/ApplicationQuit/AcceptButton");
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.quits > 0; }, 300));
  EXPECT_EQ(s.quits, 1);
  EXPECT_TRUE(std::filesystem::exists(s.bed.DataFolder() / "userSaveData-en_US.json"));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
