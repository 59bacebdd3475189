// The sample's features in a window: after a first level, the home screen
// opens the missions popup by itself, whose finished mission's coins fly to
// the counter, which then shows the Diamonds of the welcome pack and of the
// mission beside the spend button; the quit
// question opens as the choice popup over the grey layer and No closes it;
// the options show the version and their switches, the music's "OFF" tag
// while it is off; the privacy button opens the privacy panel with its
// corner close button, which closes it. A screenshot of each goes to the build folder
// (window_screens/sample-features-*.png).

#include <gtest/gtest.h>

#include <string>

#include "sample/app/sample_window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace SampleWindowTesting;

TEST_F(SampleRoadTest, TheBalancesAndEveryPopupOnTheWayShowTheirViewAndCloseByTheirButtons) {
  // Home opens the missions popup by itself; the coins of the mission of coming into the game fly to the counter.
  missionsShot_ = "sample-features-0-missions-coin-flight";
  HomeAfterTheFirstLevel();
  ASSERT_EQ(Count(kMissionsAsked), 1u) << Log();
  // The welcome pack's 10 and the mission's 10, landed.
  WaitForLabels({"Diamonds", "20", "Spend 50", "Quit"}, "home with its balance");
  ExpectLegible("features-1-home-balance");

  ClickLabel("Quit");
  WaitForLabels({"Leave the game?", "Yes", "No"}, "the quit question");
  Shot("sample-features-2-quit-popup");
  ClickLabel("No");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("Leave the game?").empty(); }, 10s));

  WaitForLabels({"Options"}, "home again");
  ClickLabel("Options");
  Arrive("OptionMenu");
  WaitForLabels({"Privacy", "Music", "Vibrations", "Contact", "Share", "Version : 0.1.0"}, "options");
  ClickLabel("Music");
  WaitForLabels({"OFF"}, "the music switched off");
  ExpectLegible("features-4-options-music-off");
  ClickLabel("Music");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("OFF").empty(); }, 10s));
  ClickLabel("Privacy");
  WaitForLabels({"Privacy policy", "X"}, "the privacy panel");
  Shot("sample-features-3-privacy-panel");
  ClickLabel("X");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("Privacy policy").empty(); }, 10s));

  CloseAndExpectCleanExit();
}

// Past the fifth level the home screen offers the day's box: a tap opens it
// and shows its reward, OK closes the popup, and the home screen's Gift
// button counts down to the next box. The first interstitial, before the
// fifth level, is followed by the ad-removal offer, closed by its X.
TEST_F(SampleRoadTest, TheDailyRewardBoxIsOpenedOnceAndTheHomeButtonCountsDown) {
  Launch();
  AcceptConsent();
  size_t interstitials = 0;
  WinLevels(5, interstitials, "sample-ads-removal-offer");
  EXPECT_EQ(interstitials, 1u) << "one interstitial on the way";
  ClickLabel("Home");
  Arrive("SplashMenu");
  WaitForLabels({"Daily reward", "Tap the box!", "?"}, "the day's box");
  ExpectLegible("features-5-daily-reward-box");
  ClickLabel("?");
  WaitForLabels({"OK"}, "the opened box");
  Shot("sample-features-6-daily-reward-opened");
  ClickLabel("OK");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("Tap the box!").empty() && Dump().Shown("OK").empty(); }, 10s));
  WaitForLabels({"Gift", "Diamonds"}, "home after the box");
  ASSERT_TRUE(WaitFor([&] { return !Dump().Shown("23h 59m").empty(); }, 10s)) << WindowTesting::Read(folder_ / "labels.txt");
  Shot("sample-features-7-daily-reward-countdown");

  CloseAndExpectCleanExit();
}

}  // namespace
