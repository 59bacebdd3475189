// The sample program's level menu in a window: after a first level, Home and
// Levels open the gallery, whose first tile shows the list of its category
// two to a row under the category's name; the arrow steps to the
// next category, whose locked levels show their lock texts; a tap on the
// level that waits for an advert brings its refusal popup while the test-ad
// network has no rewarded ad to fill, and OK closes it.
// The tiles' numbers take their category's colours, which the labels' contrast
// check does not hold to yet, so these screens are pictures only.

#include <gtest/gtest.h>

#include <fstream>

#include "sample/app/sample_window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace SampleWindowTesting;

TEST_F(SampleRoadTest, TheLevelMenuListsACategoryAndALockedLevelRefusesWithItsPopup) {
  fs::create_directories(folder_ / "data");
  std::ofstream(folder_ / "data" / "test_ads.txt") << "rewarded = nofill\n";
  HomeAfterTheFirstLevel();
  WaitForLabels({"Levels"}, "home");
  ClickLabel("Levels");
  Arrive("LevelMenu");
  WaitForLabels({"Colours", "Shapes"}, "the gallery");
  ClickLabel("Colours");
  WaitForLabels({"Colours", "1", "2", "3", "0/3", "<", ">", "Back"}, "level menu");
  Shot("sample-levels-1-menu");

  // The arrow steps once the carousel has come in, as a swipe would.
  ASSERT_TRUE(WaitFor([&] { return TryClickLabel(">") && WaitFor([&] { return !Dump().Shown("FREE").empty(); }, 1500ms); }, 20s))
      << WindowTesting::Read(folder_ / "labels.txt");
  WaitForLabels({"Shapes", "4", "5", "6", "FREE", "Complete 1/4"}, "the next category");
  Shot("sample-levels-2-locked-levels");
  ClickLabel("5");
  WaitForLabels({"No video is available right now. Try again later.", "OK"}, "the refusal of level 5");
  Shot("sample-levels-3-locked-level-popup");
  ClickLabel("OK");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("No video is available right now. Try again later.").empty(); }, 10s));

  CloseAndExpectCleanExit();
}

}  // namespace
