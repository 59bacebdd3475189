// The daily puzzle in a window under Xvfb, at a launch past its unlock level
// with today's wheel spin already taken: the home screen's Daily button plays
// today's level, which is played to its end; the calendar then opens on this
// month with the day marked won and the gift bar risen; its back button leads
// home, from where the Daily button opens the calendar with an older date
// chosen and its price shown. A screenshot of each step.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

class DailyPuzzleRoad : public WindowRoad {
 protected:
  /// A player past the daily puzzle's unlock level (7) who took today's free spin of the daily wheel.
  void SeedPastTheUnlock(const fs::path& data) {
    std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
        << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":8,"LevelSaveData":{}})";
    const std::time_t now = std::time(nullptr) - 60;
    char spun[32];
    std::strftime(spun, sizeof spun, "%m/%d/%Y %H:%M:%S", std::gmtime(&now));
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", spun));
    ASSERT_TRUE(preferences.Value()->SetString(
        "DailyReward_ConsumeBoxInfo",
        R"({"BoxList":[{"BoxIndex":0,"Rewardable":{"rt":1,"rc":{"ct":1,"ca":10}}}],"PossibleRewards":[],"SeenAds":false})"));
    ASSERT_TRUE(preferences.Value()->SetInt("DailyReward_ConsumedCount", 2));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  /// Whether `line` was logged after the log had `since` characters.
  bool HasAfter(size_t since, const std::string& line) const { return Log().find(line, since) != std::string::npos; }
  /// Swipes the level's first word until none is left; a tip that holds the board is answered with got it.
  void PlayToTheEnd() {
    for (int swipes = 0; swipes < 60 && WordsLeft(Board()) != 0; ++swipes) {
      if (const auto tip = Lines(Board(), "gotit"); !tip.empty() && tip[0].size() >= 5) {
        Click(ToWindow((std::stod(tip[0][1]) + std::stod(tip[0][3])) / 2, (std::stod(tip[0][2]) + std::stod(tip[0][4])) / 2));
        std::this_thread::sleep_for(500ms);
      } else {
        SwipeFirstWord();
        std::this_thread::sleep_for(700ms);
      }
    }
  }
};

TEST_F(DailyPuzzleRoad, TodaysLevelIsWonAndTheCalendarMarksIt) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  SeedPastTheUnlock(data);
  if (HasFatalFailure()) return;
  LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()});
  if (HasFatalFailure()) return;
  Shot("daily2-1-home");

  ASSERT_TRUE(ClickUntil(540 - 300, 960 - 200, [&] { return Has("Gameplay EnterLevel daily puzzle grid"); }, 30s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("To InGameMenu, state Done") && !Lines(Board(), "word").empty(); }, 60s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("daily2-2-todays-level");
  PlayToTheEnd();
  ASSERT_EQ(WordsLeft(Board()), 0) << Board();

  ASSERT_TRUE(WaitFor([&] { return Has("From InGameMenu To DailyPuzzleMenu, state Done"); }, 60s)) << Log();
  std::this_thread::sleep_for(2500ms);  // the day's validation and the gift bar
  Shot("daily2-3-calendar-day-won");

  const size_t home = Log().size();
  ASSERT_TRUE(ClickUntil(540 - 430, 960 + 840, [&] { return HasAfter(home, "To SplashMenu, state Done"); }, 30s)) << Log();
  std::this_thread::sleep_for(3s);  // the home screen's appear animation
  const size_t again = Log().size();
  ASSERT_TRUE(ClickUntil(540 - 300, 960 - 200, [&] { return HasAfter(again, "To DailyPuzzleMenu, state Done"); }, 30s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("daily2-4-calendar-from-home");
}

}  // namespace
