// The test ads in a window under Xvfb: the banner strip under a level, the
// rewarded test ad that the board's advert button asks for, with its
// countdown, and the interstitial that follows a level's Next at its paced
// moment. Each card ends by itself and gives the window back.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {
namespace window_ads2_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The banner strip's face and the card's close button (the palette's secondary).
constexpr uint32_t kAdBlue = 0x3D7BD9;
/// The board's advert button, where it stands with or without the banner's room.
constexpr double kAdvertX = 940, kAdvertY = 285;
/// The end-of-level menu's Next.
constexpr double kNextX = 540, kNextY = 960 - 700;

class AdsRoad : public WindowRoad {
 protected:
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  static uint32_t At(const WindowPicture& picture, double x, double y) {
    const WindowPoint p = ToWindow(x, y);
    return picture.At(p.x, p.y);
  }
  /// Beside the strip's label, which stands at its middle.
  bool BannerDrawn() const { return Near(At(Now(), 100, 30), kAdBlue, 30); }
  /// Longer cards than the network's own, so that a busy machine still pictures them.
  void SlowCards() {
    fs::create_directories(folder_ / "data");
    std::ofstream(folder_ / "data" / "test_ads.txt") << "interstitial_seconds = 6\nrewarded_seconds = 8\n";
  }
  /// Got it on a tip the board shows now, if any.
  void GotItOnATip() {
    const auto tip = Lines(Board(), "gotit");
    if (tip.empty() || tip[0].size() < 5) return;
    Click(ToWindow((std::stod(tip[0][1]) + std::stod(tip[0][3])) / 2, (std::stod(tip[0][2]) + std::stod(tip[0][4])) / 2));
    std::this_thread::sleep_for(500ms);
  }
  /// The card on screen: its picture, then the card's own end.
  void ShotOfTheCard(const std::string& name, const std::string& shownLine) {
    ASSERT_TRUE(WaitFor([&] { return Has(shownLine); }, 30s)) << Log();
    std::this_thread::sleep_for(500ms);  // the next frames draw the card
    const WindowPicture card = Shot(name);
    // The close button at the top right, below its cross.
    EXPECT_TRUE(Near(At(card, 980, 1772), kAdBlue, 40)) << "its close button, " << Hex(At(card, 980, 1772));
    ASSERT_TRUE(WaitFor([&] { return Has("Test ad card closed"); }, 30s)) << Log();
  }
};

TEST_F(AdsRoad, TheBoardsAdvertButtonPlaysTheRewardedTestAdUnderTheBanner) {
  SlowCards();
  // Rewarded ads and banners load once the third level is won.
  WinLevelsUpTo(4);
  ASSERT_TRUE(LaunchIntoALevel()) << Log();
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 5\n", 0) == 0 && Settled(Board()); }, 60s)) << Board() << Log();
  ASSERT_TRUE(WaitFor([&] { return BannerDrawn(); }, 30s)) << Hex(At(Now(), 100, 30)) << Log();
  Shot("ads2-1-banner-under-a-level");

  // The button's first showing brings its tip, which holds the board: got it, then the button.
  const std::string shown = "Test ad card shown: Rewarded test ad";
  ASSERT_TRUE(ClickUntil(kAdvertX, kAdvertY,
                         [&] {
                           GotItOnATip();
                           return Has(shown);
                         },
                         60s))
      << Board() << Log();
  ShotOfTheCard("ads2-2-rewarded", shown);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitFor([&] { return BannerDrawn(); }, 10s)) << "the level and its banner are back";
}

TEST_F(AdsRoad, AnInterstitialFollowsTheNextOfALevelPastTheTenth) {
  SlowCards();
  // Level 13: past the step of one opportunity, and clear of the ad removal offer's level 11.
  PlayLevelAfterWinning(12);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(UntilTheCountdownRuns(Log().rfind("To EndGameMenu, state Done"))) << Log();
  const std::string shown = "Test ad card shown: Test ad";
  const size_t since = Log().size();
  ASSERT_TRUE(ClickUntil(kNextX, kNextY, [&] { return Has(shown); }, 60s)) << Log();
  ShotOfTheCard("ads2-3-interstitial", shown);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(WaitFor([&] { return Log().find("To InGameMenu, state Done", since) != std::string::npos; }, 30s))
      << "the next level opens after the card, " << Log();
}

}  // namespace window_ads2_test
}  // namespace
