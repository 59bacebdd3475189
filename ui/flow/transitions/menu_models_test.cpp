/*
 * Checks the menu values without any scene or stream: the visibility queries for each transition
 * state, the exact log texts, equality, and the enum numbers. Nearly all MenuState cases come from
 * one helper that fixes the pair of menus and varies the state, so a changed result points at the
 * state bits.
 */
#include "ui/flow/transitions/menu_models.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/flow/transitions/menu_streams.h"

namespace Transitions {
namespace {

constexpr MenuType Splash = MenuType::SplashMenu;
constexpr MenuType InGame = MenuType::InGameMenu;
constexpr MenuType Shop = MenuType::ShopMenu;

// Takes a plain number so that 6, which has no enumerator of its own, can be passed like the rest.
// The braces fill the fields in declaration order, so reordering MenuState would change what is
// built here.
MenuState SplashToInGame(int32_t state) { return {Splash, InGame, static_cast<TransitionState>(state), false}; }

TEST(MenuState, TestsFollowTheTransitionState) {
  struct Case {
    int32_t state;
    bool splashVisible, inGameVisible, closingSplash, openingInGame, openInGame, interstitial;
  };
  // Each row is the state followed by the expected answers in the order of the fields above. In
  // row 6 both menus are visible for different reasons: Splash by its Closing bit, InGame by its
  // Opening bit.
  const Case cases[] = {
      {8, false, true, false, false, true, false},   // done: only Current
      {6, true, true, true, true, false, false},     // both animations run
      {16, true, true, false, false, false, true},   // interstitial tried: both stay
      {4, false, true, false, true, false, false},   // start-up opening
      {2, true, false, true, false, false, false},   // closing alone
  };
  for (const Case& c : cases) {
    // Adds the state number to a failure message, since all rows share the same expectation lines.
    SCOPED_TRACE(c.state);
    const MenuState s = SplashToInGame(c.state);
    EXPECT_EQ(s.IsVisible(Splash), c.splashVisible);
    EXPECT_EQ(s.IsVisible(InGame), c.inGameVisible);
    // Shop is on neither side of the transition, so no state may show it.
    EXPECT_FALSE(s.IsVisible(Shop));
    EXPECT_EQ(s.IsClosing(Splash), c.closingSplash);
    // The bit alone is not enough: in state 6 Closing is set, yet it applies only to the menu
    // being left.
    EXPECT_FALSE(s.IsClosing(InGame));
    EXPECT_EQ(s.IsOpening(InGame), c.openingInGame);
    EXPECT_FALSE(s.IsOpening(Splash));
    EXPECT_EQ(s.IsOpen(InGame), c.openInGame);
    EXPECT_EQ(s.IsInterstitial(InGame), c.interstitial);
  }
}

TEST(MenuState, HasStateAndInterstitialMasks) {
  EXPECT_TRUE(SplashToInGame(6).HasState(TransitionState::Opening));
  EXPECT_TRUE(SplashToInGame(4).HasState(TransitionState::Opening));
  EXPECT_FALSE(SplashToInGame(16).HasState(TransitionState::Opening));
  EXPECT_FALSE(SplashToInGame(8).HasState(TransitionState::Opening));
  EXPECT_TRUE(SplashToInGame(6).HasState(TransitionState::Closing | TransitionState::Opening));
  // One of the two bits is not enough; a mere overlap test would wrongly pass here.
  EXPECT_FALSE(SplashToInGame(4).HasState(TransitionState::Closing | TransitionState::Opening));

  const MenuState trying = SplashToInGame(16);
  EXPECT_TRUE(trying.IsInterstitial(Shop | InGame));
  // Shop and Splash make 516, which shares bit 4 with the 36 of the pair, so the mask passes
  // through the interstitial test.
  EXPECT_TRUE(trying.IsVisible(Shop | Splash)) << "a mask is visible when one of its menus is";
  EXPECT_FALSE(trying.IsInterstitial(Shop | MenuType::QuizMenu));
}

TEST(MenuState, TextFormAndEquality) {
  EXPECT_EQ(SplashToInGame(6).ToString(), "From SplashMenu To InGameMenu, state Closing, Opening, interstitial False");
  // Default values are part of the contract: a fresh state is the loading menu opening onto
  // itself.
  const MenuState start;
  EXPECT_EQ(start.ToString(), "From LoadingMenu To LoadingMenu, state Opening, interstitial False");
  EXPECT_EQ((MenuState{Shop, Shop, TransitionState::TryingToShowInterstitial, true}).ToString(),
            "From ShopMenu To ShopMenu, state TryingToShowInterstitial, interstitial True");

  EXPECT_EQ(SplashToInGame(8), SplashToInGame(8));
  EXPECT_NE(SplashToInGame(8), SplashToInGame(6));
  MenuState wish = SplashToInGame(8);
  wish.TryToShowInterstitial = true;
  // The two values differ only in the interstitial wish, which the defaulted comparison includes.
  EXPECT_NE(wish, SplashToInGame(8)) << "all four fields count";
  // Same two menus in swapped roles, so direction counts.
  EXPECT_NE((MenuState{InGame, Splash, TransitionState::Done, false}), SplashToInGame(8));
}

TEST(MenuTexts, FlagsAndIntents) {
  EXPECT_EQ(ToString(MenuType::CollectionMenu), "CollectionMenu");
  EXPECT_EQ(ToString(Splash | InGame), "SplashMenu, InGameMenu");
  // Bit 1 belongs to no menu, so the number comes back instead of a name.
  EXPECT_EQ(ToString(static_cast<MenuType>(1)), "1") << "a value that names no menu";
  EXPECT_EQ(ToString(static_cast<TransitionState>(0)), "0");
  EXPECT_EQ(ToString(TransitionState::Done), "Done");
  // The intent asks for an interstitial, but its text does not show that.
  EXPECT_EQ((ChangeMenuIntent{Shop, ChangeMenuIntentType::SetUp, true}).ToString(),
            "Intent : SetUp, TargetMenu : ShopMenu");
  EXPECT_EQ((ChangeMenuIntent{MenuType::LoadingMenu, ChangeMenuIntentType::OpenAnimationFinished, false}).ToString(),
            "Intent : OpenAnimationFinished, TargetMenu : LoadingMenu");
}

TEST(MenuValues, NumberedAsTheGameStoresThem) {
  EXPECT_EQ(static_cast<int32_t>(TransitionState::Closing), 2);
  EXPECT_EQ(static_cast<int32_t>(TransitionState::Opening), 4);
  EXPECT_EQ(static_cast<int32_t>(TransitionState::Done), 8);
  EXPECT_EQ(static_cast<int32_t>(TransitionState::TryingToShowInterstitial), 16);
  int32_t bit = 2;
  // Walks the menus in ascending order while bit doubles from 2, so the sixteenth, CollectionMenu,
  // must be 65536. A new menu has to be added to this list to be checked.
  for (MenuType m : {MenuType::LoadingMenu, MenuType::SplashMenu, MenuType::LevelMenu, MenuType::OptionMenu,
                     MenuType::InGameMenu, MenuType::PauseMenu, MenuType::EndGameMenu, MenuType::AdvertisementMenu,
                     MenuType::ShopMenu, MenuType::AchievementsMenu, MenuType::ThemeMenu, MenuType::QuizMenu,
                     MenuType::DailyPuzzleMenu, MenuType::LeaderboardMenu, MenuType::ProfileMenu,
                     MenuType::CollectionMenu}) {
    EXPECT_EQ(static_cast<int32_t>(m), bit) << ToString(m);
    bit *= 2;
  }
  EXPECT_EQ(static_cast<int32_t>(ChangeMenuIntentType::CloseAndOpenAnimationFinished), 5);
  EXPECT_EQ(static_cast<int32_t>(ChangeMenuIntentType::SetUp), 6);
  EXPECT_EQ(static_cast<int32_t>(BurgerMenuState::Open), 3);
}

}  // namespace
}  // namespace Transitions
