// The timed daily puzzle in a window under Xvfb, turned on through the local
// configuration values with a short countdown: today's level shows its
// countdown; a back press asks whether to leave and Stay goes on; at the end
// of the countdown the time-over message offers to continue, and continuing
// without an hourglass opens the hourglass buy popup. A screenshot of each.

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

class TimedDailyPuzzleRoad : public WindowRoad {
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
  void BackKey() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  bool HasAfter(size_t since, const std::string& line) const { return Log().find(line, since) != std::string::npos; }
};

TEST_F(TimedDailyPuzzleRoad, TheCountdownTheBackConfirmationTheTimeOverAndTheHourglassPopup) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  SeedPastTheUnlock(data);
  if (HasFatalFailure()) return;
  std::ofstream(data / "configValues.json", std::ios::trunc)
      << R"({"daily_puzzle_timed_mode_enabled": true, "daily_puzzle_timer_first_time": 25})";
  LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()});
  if (HasFatalFailure()) return;

  ASSERT_TRUE(ClickUntil(540 - 300, 960 - 200, [&] { return Has("Gameplay EnterLevel daily puzzle grid"); }, 30s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("countdown started at 25 s"); }, 60s)) << Log();
  std::this_thread::sleep_for(2s);
  Shot("daily3-1-countdown");

  const size_t asked = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        // A tip that holds the board is answered first: the back press counts only on a free board.
        if (const auto tip = Lines(Board(), "gotit"); !tip.empty() && tip[0].size() >= 5) {
          Click(ToWindow((std::stod(tip[0][1]) + std::stod(tip[0][3])) / 2, (std::stod(tip[0][2]) + std::stod(tip[0][4])) / 2));
          std::this_thread::sleep_for(500ms);
        }
        BackKey();
        return WaitFor([&] { return HasAfter(asked, "[DailyPuzzle] leaving asked"); }, 2s);
      },
      20s))
      << Log();
  std::this_thread::sleep_for(1200ms);
  Shot("daily3-2-back-confirmation");
  Click(ToWindow(540 + 190, 960 - 190));  // Stay

  ASSERT_TRUE(WaitFor([&] { return Has("time over shown"); }, 60s)) << Log();
  std::this_thread::sleep_for(800ms);
  Shot("daily3-3-time-over");
  ASSERT_FALSE(Has("From InGameMenu To DailyPuzzleMenu")) << "Stay kept the player in the level";

  const size_t offered = Log().size();
  ASSERT_TRUE(ClickUntil(540 - 190, 960 - 155, [&] { return HasAfter(offered, "hourglass buy popup opened"); }, 20s))
      << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("daily3-4-hourglass-buy-popup");
}

}  // namespace
