// The shipped game's collection menu walked in a window at each of the layout
// sizes and held to the layout rules (boot/program/layout_check.h): opened
// from the profile with some images under way, one done and one category
// complete, then scrolled to its last rows. A screenshot of each in the build
// folder (layout-<screen>-<size>.png), and the default size's in the gallery
// when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "app/window_layout_seeds.h"

#include "boot/program/window_test_kit.h"

namespace ShippedCollectionsLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class CollectionsLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name) { CheckScreen(name, GetParam()); }
};

TEST_P(CollectionsLayoutWalk, TheMenuAndItsLastRows) {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  WriteLevelsWon(data, 15);
  std::ofstream(data / "ImageCollection.json")
      << R"({"v":20221011,"c":[{"cid":"Pets","ci":0,"c":[0,3,-1,5],"iv":true,"iu":true,"ir":false},)"
      << R"({"cid":"Sports","ci":1,"c":[-1,-1,-1,-1],"iv":true,"iu":true,"ir":false}]})";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  // Today's free spin taken, the name chosen at an earlier visit, the home screen's profile tip seen.
  ASSERT_TRUE(LayoutSeeds::SpinTakenWith(data, {"profile_Name_tutorial_shown", LayoutSeeds::kProfileTipSeen}));
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  Visit("ProfilePicture", "SplashMenu", [&] { return Has("[Profile] Menu shown for "); }, "", GetParam());
  std::this_thread::sleep_for(1s);
  Visit("CollectionButton", "Profile", [&] { return Arrivals("CollectionMenu") > 0; }, "", GetParam());
  std::this_thread::sleep_for(1500ms);  // the menu's appear animation
  Check("collections");
  // A drag up the list, from its lower part to the top, shows the rows below.
  const LayoutCheck::Layout layout = Layout();
  const int x = static_cast<int>(layout.width / 4), low = static_cast<int>(layout.height * 0.4),
            high = static_cast<int>(layout.height * 0.1);
  Xdotool(Move({x, low}) + " mousedown 1 sleep 0.05 " + Move({x, low - 60}) + " sleep 0.05 " + Move({x, high}) +
          " sleep 0.05 mouseup 1");
  std::this_thread::sleep_for(1500ms);
  Check("collections-scrolled");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CollectionsLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedCollectionsLayoutWalk
