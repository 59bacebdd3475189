/*
 * Checks the rule that decides when the background shows, and then the fades that follow from it.
 * The rule is a static function, so a table of states goes straight into it with no controller.
 * The other tests build a GreyBed, set the fake menu or popup state and advance the bed's clock,
 * because the alpha changes only as the tween runs.
 */
#include "game/ingame/menus_gray_background.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/canvas.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "shared/startup/startup_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace {

using ::Popups::PopupTransitionState;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using Popups::PopupType;

// Menu state under the test's control: a test writes state directly, and TransitionToMenu does
// nothing, so no transition moves on by itself.
struct GreyMenus final : ::Transitions::ICurrentMenuStateController {
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<MenuState> state;
};

struct GreyBed {
  GreyBed() {
    // Set before Initialize, which starts the first fade, so that each test begins from a hidden
    // background.
    background->SetAlpha(0);
    controller.Initialize();
  }
  ~GreyBed() { controller.Dispose(); }
  void Show(MenuType from, MenuType to, TransitionState transition) { menus->state.SetValue({from, to, transition}); }
  float AlphaAfterFade() {
    // Slightly longer than FadeSeconds (0.35 against 0.3), so the fade has ended and the alpha is
    // exactly 0 or 1.
    bed.Advance(0.35);
    return background->Alpha();
  }

  engine::testing::TestBed bed;
  std::shared_ptr<GreyMenus> menus = std::make_shared<GreyMenus>();
  std::shared_ptr<Startup::testkit::PopupStates<PopupType>> popups =
      std::make_shared<Startup::testkit::PopupStates<PopupType>>();
  std::shared_ptr<engine::scene::CanvasGroup> background = std::make_shared<engine::scene::CanvasGroup>();
  // Keep the controller last: its initialiser uses the members above, and it is destroyed before
  // them.
  MenusGrayBackgroundController controller{menus, popups, background, bed.SharedTweens()};
};

struct ShowCase {
  const char* name;
  MenuState menus;
  PopupTransitionState popup;
  bool shows;
};

TEST(MenusGrayBackground, ShowsForTheListedMenusWhileNoPopupOpens) {
  // A MenuState lists the previous menu, the current menu and the transition. In "shop closing to
  // home" the current menu is not a listed one, but the shop is still visible while it closes, so
  // the background shows.
  const ShowCase cases[] = {
      {"home", {MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done}, PopupTransitionState::Closed, false},
      {"level menu", {MenuType::SplashMenu, MenuType::LevelMenu, TransitionState::Done}, PopupTransitionState::Closed, false},
      {"in-game", {MenuType::LevelMenu, MenuType::InGameMenu, TransitionState::Done}, PopupTransitionState::Closed, false},
      {"options opening", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Opening}, PopupTransitionState::Closed, true},
      {"shop closing to home", {MenuType::ShopMenu, MenuType::SplashMenu, TransitionState::Closing}, PopupTransitionState::Closed, true},
      {"options, a popup closing", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, PopupTransitionState::Closing, true},
      {"options, a popup opening", {MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done}, PopupTransitionState::Opening, false},
      {"end of level, a popup open", {MenuType::InGameMenu, MenuType::EndGameMenu, TransitionState::Done}, PopupTransitionState::Opened, false},
  };
  for (const ShowCase& c : cases) {
    ::Popups::PopupState<PopupType> popup;
    popup.TransitionState = c.popup;
    EXPECT_EQ(MenusGrayBackgroundController::ShouldShow(c.menus, popup), c.shows) << c.name;
  }
}

TEST(MenusGrayBackground, FadesWithThePopupsOverAListedMenu) {
  GreyBed s;
  s.Show(MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Done);
  EXPECT_FLOAT_EQ(s.AlphaAfterFade(), 1);
  // The menu state stays as it was, so the popup alone drives both fades that follow.
  s.popups->Set(PopupType::HelpPopup, PopupTransitionState::Opening);
  EXPECT_FLOAT_EQ(s.AlphaAfterFade(), 0);
  s.popups->Set(PopupType::HelpPopup, PopupTransitionState::Closing);
  EXPECT_FLOAT_EQ(s.AlphaAfterFade(), 1);
}

TEST(MenusGrayBackground, MovingBetweenTwoListedMenusStartsNoFade) {
  GreyBed s;
  s.Show(MenuType::SplashMenu, MenuType::OptionMenu, TransitionState::Done);
  // Lets the first fade finish. Otherwise IsTweening below would report that fade and say nothing
  // about the move between the menus.
  s.AlphaAfterFade();
  // While closing, the options are still visible, and at Done the shop is, so the bool is true
  // throughout.
  s.Show(MenuType::OptionMenu, MenuType::ShopMenu, TransitionState::Closing);
  s.Show(MenuType::OptionMenu, MenuType::ShopMenu, TransitionState::Done);
  EXPECT_FALSE(s.bed.Tweens().IsTweening(s.background.get()));
  EXPECT_FLOAT_EQ(s.background->Alpha(), 1);
}

TEST(MenusGrayBackground, StartsWithAFadeToTransparent) {
  GreyBed s;
  // The property hands its initial false to the new subscriber at once, which starts a tween
  // although the alpha is already 0.
  EXPECT_TRUE(s.bed.Tweens().IsTweening(s.background.get()));
  EXPECT_FLOAT_EQ(s.AlphaAfterFade(), 0);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::InGame
