// The sample's shop in a window: after a first level the home screen's
// "Buy 50" opens the sandbox's confirm sheet with the pack's price, Buy
// credits the pack and its notice's OK closes it; the navigation bar's shop
// button opens the shop menu with the ad removal and its price. A screenshot
// of each goes to the build folder (window_screens/sample-shop-*.png); and the
// missions popup (sample-missions-*.png), the quiz list (sample-quizlist-*.png)
// and the collection menu (sample-collection-*.png).

#include <gtest/gtest.h>

#include <string>

#include "sample/app/sample_window_test_kit.h"

namespace SampleShopWindow {
namespace {

using namespace WindowTesting;
using namespace SampleWindowTesting;

/// The navigation bar's shop button, in design points.
constexpr double kBarShop = 540 + 270;

class SampleShopRoadTest : public SampleRoadTest {
 protected:
  void Home() {
    HomeAfterTheFirstLevel();
    // The welcome pack's 10 and the 10 of the mission of coming into the game, collected in the popup home opened with.
    WaitForLabels({"Diamonds", "20", "Buy 50", "No ads"}, "home with the shop's buttons");
  }
};

TEST_F(SampleShopRoadTest, APackBoughtInTheSandboxAndTheShopMenuWithItsList) {
  Home();
  ClickLabel("Buy 50");
  WaitForLabels({"Sandbox store - test purchase", "1,99 €", "Buy", "Cancel"}, "the sandbox's confirm sheet");
  ExpectLegible("shop-2-sandbox-dialog");
  ClickLabel("Buy");
  WaitForLabels({"OK"}, "the purchase's notice");
  ClickLabel("OK");
  ASSERT_TRUE(WaitFor([&] { return !Dump().Shown("70").empty(); }, 10s)) << WindowTesting::Read(folder_ / "labels.txt");

  Click(ToWindow(kBarShop, kBarY));
  Arrive("ShopMenu");
  WaitForLabels({"Shop", "*No ads*", "3,99 €"}, "the shop menu");
  ExpectLegible("shop-1-shop");
  CloseAndExpectCleanExit();
}

// Home opened the missions popup by itself and collected the mission of
// coming into the game; a click in the middle of the Diamonds counter, between
// its word and its number, opens it again: the mission shows its completed
// mark and its full bar; OK closes it and the balance stays.
TEST_F(SampleShopRoadTest, TheMiddleOfTheCounterOpensTheMissionsPopupWhichClosesByItsButton) {
  Home();
  // The counter stands at (280, 820) from the middle of the screen.
  Click(ToWindow(540 + 280, 960 + 820));
  WaitForLabels({"Missions", "Done!", "1 / 1", "OK"}, "the missions popup");
  ExpectLegible("missions-1-popup");
  ClickLabel("OK");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("Done!").empty(); }, 10s));
  WaitForLabels({"20"}, "home with the mission's Diamonds");
  CloseAndExpectCleanExit();
}

// The home screen's Quizzes button opens the quiz list, every quiz a tile
// with its price; the corner X closes it.
TEST_F(SampleShopRoadTest, TheQuizListShowsEveryQuizAndClosesByItsButton) {
  Home();
  ClickLabel("Quizzes");
  WaitForLabels({"1", "2", "3", "4", "50", "X"}, "the quiz list");
  ExpectLegible("quizlist-1-popup");
  ClickLabel("X");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("X").empty(); }, 10s));
  CloseAndExpectCleanExit();
}

// The home screen's Collection button opens the collection menu: its visible
// categories, each item's progress on its placeholder colour.
TEST_F(SampleShopRoadTest, TheCollectionMenuListsItsVisibleCategories) {
  Home();
  ClickLabel("Collection");
  Arrive("CollectionMenu");
  WaitForLabels({"Cats", "Monsters", "Dolphins", "1/2", "2/4"}, "the collection menu");
  EXPECT_TRUE(Dump().Shown("Invisible").empty()) << "a hidden category is not listed";
  ExpectLegible("collection-1-menu");
  CloseAndExpectCleanExit();
}

}  // namespace
}  // namespace SampleShopWindow
