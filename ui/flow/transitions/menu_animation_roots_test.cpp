/*
 * Drives the animation roots and the visibility controller through the menu state machine in a
 * loaded scene, then checks the pending triggers and the enabled canvases and cameras. A test
 * sends a request and reads the triggers before it runs any frame, because the animators take them
 * once frames run. RunUntilDone then carries the transition to its end. Tests that need a settled
 * menu other than the loading menu begin with ReachSplash.
 */
#include "ui/flow/transitions/menu_animation_roots.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Transitions {
namespace {

using testkit::MenuFlowBed;

/// The show and hide triggers of every menu root, as the animators hold them.
struct Triggers {
  std::vector<MenuType> show;
  std::vector<MenuType> hide;
  // Vectors compare element by element, so the order of menus counts as well as their presence.
  bool operator==(const Triggers&) const = default;
};

class MenuRootsAndCanvasesTest : public ::testing::Test, public MenuFlowBed {
 protected:
  void SetUp() override { Load(); }
  // Walks kMenuIds, so both lists come out in that order, whichever trigger was set first.
  Triggers Pending() {
    Triggers t;
    for (const auto& ids : testkit::kMenuIds) {
      auto& root = scene.Of(ids.menu).root;
      if (root.receiver->ShowGet()) t.show.push_back(ids.menu);
      if (root.receiver->HideGet()) t.hide.push_back(ids.menu);
    }
    return t;
  }
  // The start state has to reach Done before the splash request goes in, and the second wait
  // leaves SplashMenu as the settled menu.
  void ReachSplash() {
    ASSERT_TRUE(RunUntilDone());
    requests.Request(MenuType::SplashMenu);
    ASSERT_TRUE(RunUntilDone());
  }
};

TEST_F(MenuRootsAndCanvasesTest, TheStartStateShowsOnlyTheLoadingMenu) {
  // The first list is show, the second hide. The parentheses keep the preprocessor from splitting
  // the braced commas into separate macro arguments.
  EXPECT_EQ(Pending(), (Triggers{{MenuType::LoadingMenu}, {}}));
  EXPECT_EQ(scene.EnabledCanvases(), std::vector<MenuType>{MenuType::LoadingMenu});
  EXPECT_EQ(scene.EnabledCameras(), std::vector<MenuType>{MenuType::LoadingMenu});
}

TEST_F(MenuRootsAndCanvasesTest, ATransitionHidesOneMenuAndShowsTheOtherWhileBothAreVisible) {
  ReachSplash();
  requests.Request(MenuType::InGameMenu);
  EXPECT_EQ(Pending(), (Triggers{{MenuType::InGameMenu}, {MenuType::SplashMenu}}));
  const std::vector<MenuType> both{MenuType::SplashMenu, MenuType::InGameMenu};
  EXPECT_EQ(scene.EnabledCanvases(), both);
  EXPECT_EQ(scene.EnabledCameras(), both);

  ASSERT_TRUE(RunUntilDone());
  EXPECT_EQ(scene.Of(MenuType::SplashMenu).root.StateName(), "Hidden");
  EXPECT_EQ(scene.Of(MenuType::InGameMenu).root.StateName(), "Shown");
  // Both triggers were taken while the frames ran, so an empty result also shows that reaching
  // Done added none.
  EXPECT_EQ(Pending(), Triggers{}) << "Done sets no trigger";
  EXPECT_EQ(scene.EnabledCanvases(), std::vector<MenuType>{MenuType::InGameMenu});
  EXPECT_EQ(scene.EnabledCameras(), std::vector<MenuType>{MenuType::InGameMenu});
}

TEST_F(MenuRootsAndCanvasesTest, AnInterstitialTryKeepsBothMenusVisibleAndSetsNoTrigger) {
  ReachSplash();
  // A ready interstitial together with the wish, the second argument of Request, leads to
  // TryingToShowInterstitial, which the assert confirms before the triggers are checked.
  ads->ready.SetValue(true);
  requests.Request(MenuType::InGameMenu, true);
  ASSERT_EQ(State().TransitionState, TransitionState::TryingToShowInterstitial);
  EXPECT_EQ(Pending(), Triggers{});
  EXPECT_EQ(scene.EnabledCanvases(), (std::vector<MenuType>{MenuType::SplashMenu, MenuType::InGameMenu}));
  // Answers with the default result, Completed; the triggers held back during the try are set by
  // the time this call returns.
  ads->Answer();
  EXPECT_EQ(Pending(), (Triggers{{MenuType::InGameMenu}, {MenuType::SplashMenu}}));
}

TEST_F(MenuRootsAndCanvasesTest, AMenuTransitioningToItselfOnlyHides) {
  ReachSplash();
  requests.Request(MenuType::SplashMenu);
  // SplashMenu is both Previous and Current here, so Act takes its hide branch and returns before
  // the show test.
  EXPECT_EQ(Pending(), (Triggers{{}, {MenuType::SplashMenu}}));
}

TEST_F(MenuRootsAndCanvasesTest, TheBurgerMenuIsVisibleUnlessClosedWhateverTheMenuState) {
  ReachSplash();
  const struct {
    BurgerMenuState state;
    bool visible;
  } rows[] = {{BurgerMenuState::Opening, true},
              {BurgerMenuState::Open, true},
              {BurgerMenuState::Closing, true},
              {BurgerMenuState::Closed, false}};
  EXPECT_FALSE(scene.burgerCanvas->Enabled());
  // Alternates InGameMenu and SplashMenu, starting from the settled SplashMenu, so each of the
  // four rows runs a real change of menu rather than a menu going to itself.
  MenuType next = MenuType::InGameMenu;
  for (const auto& row : rows) {
    burger->state.SetValue({row.state});
    requests.Request(next);  // menu states do not touch the burger menu
    next = next == MenuType::InGameMenu ? MenuType::SplashMenu : MenuType::InGameMenu;
    ASSERT_TRUE(RunUntilDone());
    // The rows share these lines, so the streamed state number tells which row failed.
    EXPECT_EQ(scene.burgerCanvas->Enabled(), row.visible) << static_cast<int>(row.state);
    EXPECT_EQ(scene.burgerCamera->Enabled(), row.visible) << static_cast<int>(row.state);
  }
}

}  // namespace
}  // namespace Transitions
