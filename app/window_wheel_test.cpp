// The daily wheel in a window under Xvfb, at a launch past its unlock level:
// offered at once, its free spin turning the wheel and granting its reward,
// then a second visit the same day that offers no free spin; a screenshot of
// each step.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

class WheelRoad : public WindowRoad {
 protected:
  /// The save of the first launch, moved past the wheel's unlock level (level index 3).
  void CompleteLevelsUpTo(const fs::path& data, int index) {
    const fs::path file = data / "userSaveData-en_US.json";
    const std::string won = "\"MaxLevelIndexCompleted\":" + std::to_string(index);
    std::string save = Read(file);
    // The first launch leaves its level unfinished, so it may have written no save yet.
    save = save.find("\"MaxLevelIndexCompleted\"") == std::string::npos
               ? "{\"LastCompletedLevelId\":\"\"," + won + ",\"LevelSaveData\":{}}"
               : std::regex_replace(save, std::regex("\"MaxLevelIndexCompleted\":-?[0-9]+"), won);
    std::ofstream(file, std::ios::trunc) << save;
  }
  size_t Count(const std::string& line) const {
    const std::string log = Log();
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
};

TEST_F(WheelRoad, TheFreeSpinIsOfferedGrantedOnceAndRefusedTheSameDay) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  CompleteLevelsUpTo(data, 5);
  LaunchAtHome(data);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel WaitForFirstSpin"); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);  // the first-spin button's fade
  Shot("wheel-1-offered");

  ASSERT_TRUE(ClickUntil(540, 960 - 450, [&] { return Has("[DailyReward] wheel WheelSpinning"); }, 30s)) << Log();
  EXPECT_TRUE(Has("[DailyReward] spin 0 grants {\"rt\":")) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("wheel-2-spinning");

  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel WaitForCloseOrRewarded"); }, 30s)) << Log();
  std::this_thread::sleep_for(1500ms);  // the reward animation over the wheel
  Shot("wheel-3-granted");

  ASSERT_TRUE(ClickUntil(540 + 390, 960 + 720, [&] { return Has("[DailyReward] wheel Closed\n") && Count("wheel Closed") >= 2; }, 30s))
      << Log();
  std::this_thread::sleep_for(1s);
  // A spin may grant a timed discount, whose popup follows the wheel: collected, as a player would.
  if (Has("\"rt\":4")) {
    ASSERT_TRUE(WaitFor([&] { return TimedDiscountShown(); }, 10s)) << Log();
    std::this_thread::sleep_for(1s);  // its bump
    Shot("wheel-3b-timed-discount");
    ASSERT_TRUE(ClickUntil(540, 960 - 380, [&] { return !TimedDiscountShown(); }, 30s)) << Log();
    std::this_thread::sleep_for(1s);
  }

  // The first visit ends with the question whether to remind the player of the wheel: yes, as a player would.
  ASSERT_TRUE(AnswerReminderQuestion(30s)) << Log();
  std::this_thread::sleep_for(1s);

  // The same day the wheel opens on its choices: no free spin, nothing granted.
  ASSERT_TRUE(ClickUntil(540 + 300, 960 + 30, [&] { return Count("[DailyReward] wheel OpeningWheel") >= 2; }, 30s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return Count("[DailyReward] wheel WaitForCloseOrRewarded") >= 2; }, 30s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("wheel-4-second-spin-refused");
  EXPECT_EQ(Count("[DailyReward] wheel WaitForFirstSpin"), 1u) << Log();
  EXPECT_EQ(Count("[DailyReward] spin "), 1u) << Log();
}

}  // namespace
