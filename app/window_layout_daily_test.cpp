// The shipped game's daily features walked in a window at each of the layout
// sizes and held to the layout rules (boot/program/layout_check.h): the
// daily wheel as a player past its unlock level meets it at home (offered
// before its free spin, turning, its reward shown, its choices after the
// spin, and the reminder question that ends the first visit). A screenshot of
// each in the build folder (layout-<screen>-<size>.png), and the default
// size's in the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace ShippedDailyWheelLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class DailyWheelLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name, bool moving = false) { CheckScreen(name, GetParam(), moving); }
};

TEST_P(DailyWheelLayoutWalk, BeforeItsSpinTurningItsRewardAndItsChoices) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  // Past the wheel's unlock level, its free spin not yet taken: the wheel is offered at the first arrival home.
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":5,"LevelSaveData":{}})";
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;

  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel WaitForFirstSpin"); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);  // the first-spin button's fade
  Check("daily-wheel");
  ASSERT_TRUE(ClickNamedUntil("FirstSpinButton", [&] { return Has("[DailyReward] wheel WheelSpinning"); }, 30s,
                              "DailyReward"))
      << LayoutText() << Log();
  // The centre's punch, then three seconds of turning: half way through them.
  std::this_thread::sleep_for(2s);
  Check("daily-wheel-spinning", true);
  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel RewardAnimation"); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);
  Check("daily-wheel-reward", true);
  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel WaitForCloseOrRewarded"); }, 30s)) << Log();
  std::this_thread::sleep_for(1500ms);  // the choices fade in
  Check("daily-wheel-choices");
  ASSERT_TRUE(ClickNamedUntil("BackButton", [&] { return Has("[DailyReward] asks to allow its reminder"); }, 30s,
                              "DailyReward"))
      << LayoutText() << Log();
  std::this_thread::sleep_for(1500ms);
  Check("daily-wheel-reminder");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DailyWheelLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedDailyWheelLayoutWalk
