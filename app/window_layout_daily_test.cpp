// The shipped game's daily features walked in a window at each of the layout
// sizes and held to the layout rules (boot/program/layout_check.h): the daily
// wheel as a player past its unlock level meets it at home (offered before its
// free spin, turning, its reward shown, its choices after the spin, the
// premium wheel opened from them, and the reminder question that ends the
// first visit), and the daily puzzle's calendar with today's puzzle and two
// older days won, then with an older day picked and its price on the play
// button, and after today's puzzle won, the day marked with its gift. A
// screenshot of each in the build folder
// (layout-<screen>-<size>.png), and the default size's in the gallery when
// asked (docs/screens/README.md).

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
#include "app/window_layout_seeds.h"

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
  // The premium wheel from its button, and back to the daily wheel's choices by its back button.
  ASSERT_TRUE(ClickNamedUntil("PremiumButton", [&] { return Shows("Wheel", "PremiumDailyReward"); }, 30s, "DailyReward"))
      << LayoutText() << Log();
  std::this_thread::sleep_for(1500ms);  // its bump and its back button's fade
  Check("premium-wheel");
  const size_t back = Log().size();
  ASSERT_TRUE(ClickNamedUntil("BackButton", [&] { return LoggedSince(back, "[DailyReward] wheel WaitForCloseOrRewarded"); },
                              30s, "PremiumDailyReward"))
      << LayoutText() << Log();
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(ClickNamedUntil("BackButton", [&] { return Has("[DailyReward] asks to allow its reminder"); }, 30s,
                              "/DailyReward/"))
      << LayoutText() << Log();
  std::this_thread::sleep_for(1500ms);
  Check("daily-wheel-reminder");
}

/// The `day` of today's month (UTC, as the program's clock runs) as the daily save keys it.
std::string Day(const std::tm& today, int day) {
  char key[16];
  std::snprintf(key, sizeof key, "%04d-%02d-%02d", today.tm_year + 1900, today.tm_mon + 1, day);
  return key;
}

class DailyCalendarLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name, bool moving = false) { CheckScreen(name, GetParam(), moving); }
  /// The date cells drawn with a date on them, left to right along each week from the top.
  std::vector<LayoutCheck::Drawn> DatedCells() const {
    std::vector<LayoutCheck::Drawn> cells;
    for (const LayoutCheck::Drawn& d : Layout().drawn)
      if (d.Name() == "Date" && d.ink.width > 0 && d.path.find("DailyPuzzle/Calendar/Week") != std::string::npos)
        cells.push_back(d);
    std::sort(cells.begin(), cells.end(), [](const LayoutCheck::Drawn& a, const LayoutCheck::Drawn& b) {
      return a.box.y != b.box.y ? a.box.y > b.box.y : a.box.x < b.box.x;
    });
    return cells;
  }
};

TEST_P(DailyCalendarLayoutWalk, TheMonthWithDaysWonAndAnOlderDayPicked) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  gmtime_r(&now, &today);
  // Past the daily puzzle's unlock level; today's puzzle won, so the Daily button opens the calendar, and the first
  // and third days of the month won where they are past.
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"L8","MaxLevelIndexCompleted":8,"LevelSaveData":{}})";
  std::string days;
  for (int day : std::set<int>{1, 3, today.tm_mday}) {
    if (day > today.tm_mday) continue;
    const std::string key = Day(today, day);
    days += (days.empty() ? "\"" : ",\"") + key + R"(":{"LevelStatus":1,"SaveData":3.0,"Date":")" + key +
            R"(","Id":"D)" + std::to_string(day) + "\"}";
  }
  std::ofstream(data / "dailyGameSaveData-en_US.json", std::ios::trunc) << R"({"DailyLevelSaveData":{)" << days << "}}";
  ASSERT_TRUE(LayoutSeeds::SpinTakenWith(data, {LayoutSeeds::kProfileTipSeen}));
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  Visit("DailyPuzzleButton", "SplashMenu", [&] { return Arrivals("DailyPuzzleMenu") > 0; }, "", GetParam());
  std::this_thread::sleep_for(1500ms);  // the calendar's appear animation
  Check("daily-calendar");
  // The second day of the month, not won, costs its replay price.
  const std::vector<LayoutCheck::Drawn> cells = DatedCells();
  ASSERT_GE(cells.size(), 28u) << LayoutText();
  if (today.tm_mday > 2) {
    const LayoutCheck::Drawn& second = cells[1];
    const LayoutCheck::Layout layout = Layout();
    Click({static_cast<int>((second.box.x + second.box.width / 2) / 2),
           static_cast<int>((layout.height - second.box.y - second.box.height / 2) / 2)});
    ASSERT_TRUE(WaitFor([&] { return Shows("Coins", "PlayButton/Price"); }, 10s)) << LayoutText();
    Check("daily-calendar-older-day");
  }
}

// Today's puzzle played from the Daily button to its end: the calendar opens with the day being marked won and its
// gift bar rising, shot as it moves and once it has settled.
TEST_P(DailyCalendarLayoutWalk, TodaysPuzzleWonAndTheDayMarkedWithItsGift) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"L8","MaxLevelIndexCompleted":8,"LevelSaveData":{}})";
  ASSERT_TRUE(LayoutSeeds::SpinTakenWith(data, {LayoutSeeds::kProfileTipSeen}));
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  Visit("DailyPuzzleButton", "SplashMenu", [&] { return Has("Gameplay EnterLevel daily puzzle grid"); }, "", GetParam());
  ASSERT_TRUE(WaitFor([&] { return Has("To InGameMenu, state Done") && !Lines(Board(), "word").empty(); }, 60s)) << Log();
  SwipeEveryWord();
  ASSERT_EQ(WordsLeft(Board()), 0) << Board();
  ASSERT_TRUE(WaitFor([&] { return Has("From InGameMenu To DailyPuzzleMenu, state Done"); }, 60s)) << Log();
  std::this_thread::sleep_for(800ms);  // into the day's validation
  Check("daily-calendar-day-won", true);
  std::this_thread::sleep_for(2500ms);  // the gift bar's rise
  Check("daily-calendar-gift");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DailyCalendarLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Sizes, DailyWheelLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedDailyWheelLayoutWalk
