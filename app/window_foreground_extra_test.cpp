// Screens a player meets late, in the window, each from a save that has won
// the levels before: the rating popup that follows the ninth level's
// end-of-level menu, the tenth level's end-of-level tip in the tip box, and
// the star multiplier's x2 on the third level's menu (no rewarded advert on
// the desktop: the tap asks for one, is told none is ready, and the countdown
// leads into level 4).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {
namespace window_foreground_extra_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The rating popup's stars before one is picked.
constexpr uint32_t kStarUnlit = 0x8C919E;

class ForegroundExtraRoad : public WindowRoad {
 protected:
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  uint32_t At(const WindowPicture& picture, double x, double y) const {
    const WindowPoint p = ToWindow(x, y);
    return picture.At(p.x, p.y);
  }
};

TEST_F(ForegroundExtraRoad, TheRatingPopupFollowsTheNinthLevel) {
  PlayLevelAfterWinning(8);
  if (HasFatalFailure()) return;
  // The first end of a level with an advert ready tells of the x2: got it.
  ASSERT_TRUE(UntilTheCountdownRuns(Log().rfind("To EndGameMenu, state Done"))) << Log();

  // Next, once it has faded in; then the rating popup opens among the offers after the menu.
  ASSERT_TRUE(WaitFor([&] { return Near(At(Now(), 540 - 120, 960 - 700 + 40), kSuccess, 40); }, 30s)) << Log();
  const auto ratingShown = [&] { return Near(At(Now(), 540 - 320, 960 + 10), kStarUnlit, 30); };
  ASSERT_TRUE(ClickUntil(540, 960 - 700, ratingShown, 30s)) << Hex(At(Now(), 540 - 320, 960 + 10)) << Log();
  std::this_thread::sleep_for(700ms);  // the popup's bump and the grey layer's fade
  const WindowPicture rating = Shot("foreground-extra-1-rating");
  // Its back button's face (at -170, -220), read above the word on it.
  EXPECT_TRUE(Near(At(rating, 540 - 170, 960 - 220 + 45), kSecondary, 40)) << "its back button";

  // Back refuses the rating: the popup goes.
  EXPECT_TRUE(ClickUntil(540 - 170, 960 - 220, [&] { return !ratingShown(); }, 20s)) << Log();
}

TEST_F(ForegroundExtraRoad, TheTenthLevelsEndShowsTheLexicalIQTipInTheTipBox) {
  PlayLevelAfterWinning(9);
  if (HasFatalFailure()) return;
  // The got-it form over the end-of-level menu, its window around the lexical IQ button.
  const size_t since = Log().rfind("To EndGameMenu, state Done");
  ASSERT_TRUE(WaitFor([&] { return Log().find("Popup Oppened", since) != std::string::npos; }, 30s)) << Log();
  std::vector<std::string> gotIt;
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto buttons = Lines(Board(), "gotit");
        if (buttons.size() != 1 || buttons[0].size() < 5) return false;
        gotIt = buttons[0];
        return true;
      },
      10s))
      << Board();
  std::this_thread::sleep_for(300ms);  // the next frames draw the opened box
  EXPECT_FALSE(Shot("foreground-extra-2-end-of-level-tip").Empty());
  const double x = (std::stod(gotIt[1]) + std::stod(gotIt[3])) / 2, y = (std::stod(gotIt[2]) + std::stod(gotIt[4])) / 2;
  EXPECT_TRUE(ClickUntil(x, y, [&] { return Log().find("Popup Closed", since) != std::string::npos; }, 20s)) << Log();
}

/// The x2 badge of the end-of-level menu's star multiplier (design points).
constexpr double kX2X = 540, kX2Y = 960 - 300;
/// The advert layer's answer to the end-of-level placement (2) when no rewarded ad is ready.
constexpr const char* kNoEndGameAdvert = "No rewarded advert ready for placement 2";

TEST_F(ForegroundExtraRoad, TheThirdLevelsX2WithNoAdvertReadyGoesOnIntoTheFourthLevel) {
  // The test-ad network of this launch fills no rewarded ad.
  fs::create_directories(folder_ / "data");
  std::ofstream(folder_ / "data" / "test_ads.txt") << "rewarded = nofill\n";
  PlayLevelAfterWinning(2);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(Has(kNoEndGameAdvert)) << "an advert was asked for before the tap";
  // Clicked again until the advert layer hears it (the block fades in with Next, and a busy X server may
  // drop a click); the menu, back to its countdown, still shows the block.
  ASSERT_TRUE(ClickUntil(kX2X, kX2Y, [&] { return Has(kNoEndGameAdvert); }, 30s)) << Log();
  EXPECT_FALSE(Shot("foreground-extra-3-star-multiplier").Empty());
  EXPECT_TRUE(WaitFor([&] { return Board().rfind("level 4\n", 0) == 0 && !Lines(Board(), "word").empty(); }, 60s))
      << Board() << Log();
  EXPECT_FALSE(Shot("foreground-extra-4-after-x2-level-4").Empty());
}

}  // namespace window_foreground_extra_test
}  // namespace
