// The daily wheel's entry point in a window under Xvfb: its home button
// locked below the unlock level, whose press shows the wheel's presentation
// popup; then, past the unlock level, the button behind the wheel offered,
// the question whether to remind the player that follows the first visit, and
// the button counting down to the next free spin; a screenshot of each.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

class WheelButtonRoad : public WindowRoad {
 protected:
  /// The home screen's wheel button, right of the Play button.
  static constexpr double kButtonX = 540 + 300, kButtonY = 960 + 30;
  bool Shows(double x, double y, uint32_t colour) {
    const WindowPoint p = ToWindow(x, y);
    return Near(WindowPicture(display_, std::stoul(window_)).At(p.x, p.y), colour, 40);
  }
};

TEST_F(WheelButtonRoad, ALockedWheelsButtonShowsItsPresentationPopup) {
  LaunchSecondTimeAtHome();
  if (HasFatalFailure()) return;
  Shot("wheel3-1-button-locked");

  ASSERT_TRUE(ClickUntil(kButtonX, kButtonY, [&] { return Has("[DailyReward] presentation asked"); }, 30s)) << Log();
  EXPECT_FALSE(Has("[DailyReward] wheel Opening")) << "a locked wheel does not open";
  std::this_thread::sleep_for(1500ms);
  Shot("wheel3-2-presentation");
  // Its close button, under the description.
  ASSERT_TRUE(WaitFor([&] { return Shows(540 + 150, 960 - 330, kPrimary); }, 10s)) << Log();
  ASSERT_TRUE(ClickUntil(540, 960 - 330, [&] { return !Shows(540 + 150, 960 - 330, kPrimary); }, 30s)) << Log();
}

TEST_F(WheelButtonRoad, AfterTheFirstVisitTheReminderIsAskedAndTheButtonCountsDown) {
  // Past the wheel's unlock level (level index 3).
  LaunchAtHomePast(5);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel WaitForFirstSpin"); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);
  Shot("wheel3-3-button-lit-behind-the-offered-wheel");
  ASSERT_TRUE(TakeTheOfferedFreeSpin()) << Log();
  std::this_thread::sleep_for(3s);  // the reward animation over the wheel
  ASSERT_TRUE(ClickUntil(540 + 390, 960 + 720, [&] { return Has("[DailyReward] asks to allow its reminder"); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);
  // A timed discount the spin may grant shows its popup first: collected.
  if (Has("\"rt\":4") && WaitFor([&] { return TimedDiscountShown(); }, 5s)) {
    ASSERT_TRUE(ClickUntil(540, 960 - 380, [&] { return !TimedDiscountShown(); }, 30s)) << Log();
    std::this_thread::sleep_for(1s);
  }

  ASSERT_TRUE(WaitFor([&] { return Shows(540 + 330, 960 - 160, kPrimary); }, 10s)) << Log();
  Shot("wheel3-4-reminder-question");
  ASSERT_TRUE(AnswerReminderQuestion(30s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("wheel3-5-button-counting-down");
}

}  // namespace
