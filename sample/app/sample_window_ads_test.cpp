// The sample program's rewarded ads in a window: after a first level, the
// level menu's ad-locked level 5 plays the test network's rewarded card at a
// click; the card counts down and pays its reward at its end; back on the
// home screen, the level menu shows level 5 unlocked, and it plays.
// The tiles' numbers take their category's colours, which the labels'
// contrast check does not hold to yet, so these screens are pictures only.

#include <gtest/gtest.h>

#include <fstream>

#include "sample/app/sample_window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace SampleWindowTesting;

TEST_F(SampleRoadTest, ATestRewardedAdWatchedToItsEndUnlocksTheAdLockedLevel) {
  // A longer card than the network's own, so that a busy machine still pictures it.
  fs::create_directories(folder_ / "data");
  std::ofstream(folder_ / "data" / "test_ads.txt") << "rewarded_seconds = 8\n";
  HomeAfterTheFirstLevel();
  WaitForLabels({"Levels"}, "home");
  ClickLabel("Levels");
  Arrive("LevelMenu");
  WaitForLabels({"Colours", "Shapes"}, "the gallery");
  ClickLabel("Shapes");
  WaitForLabels({"Shapes", "4", "5", "6", "FREE"}, "the second category");

  ClickLabel("5");
  WaitForLabels({"Rewarded test ad"}, "the rewarded card");
  ASSERT_TRUE(Has("Test ad card shown: Rewarded test ad")) << Log();
  Shot("sample-ads-1-rewarded-card");
  ASSERT_TRUE(WaitFor([&] { return Has("Test ad card closed"); }, 30s)) << Log();

  // As after every level unlock ad, the home screen; its level menu opens on level 5's category.
  Arrive("SplashMenu", 2);
  WaitForLabels({"Levels"}, "home after the ad");
  ClickLabel("Levels");
  Arrive("LevelMenu", 2);
  WaitForLabels({"Shapes", "4", "5", "6", "Complete 1/4"}, "level 5 unlocked");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("FREE").empty(); }, 10s)) << WindowTesting::Read(folder_ / "labels.txt");
  Shot("sample-ads-2-unlocked-level");
  ClickLabel("5");
  WaitForLabels({"Level - 5"}, "level 5");

  CloseAndExpectCleanExit();
}

}  // namespace
