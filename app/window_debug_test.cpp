// The debug panel in the window, as a tester uses it with --debug: Tab opens
// it over the home screen, a category's controls are shown, a popup is opened
// from it through the popup queue and a reward animation played through the
// reward animation service; a screenshot of each. Without --debug Tab does
// nothing.

#include <gtest/gtest.h>
#include <string>
#include <thread>

// Last: the kit brings Xlib, whose macros (None, Status) clash with names of other headers.
#include "boot/program/window_test_kit.h"

namespace window_debug_test {

using namespace WindowTesting;

class DebugPanelRoad : public WindowRoad {
 protected:
  void Tab() { Xdotool("key --window " + window_ + " Tab"); }
  /// A point of the panel, in its own coordinates (the centre of the 1080 by 1920 screen at 0, 0).
  void ClickPanel(double x, double y) { Click(ToWindow(540 + x, 960 + y)); }
  bool ClickPanelUntil(double x, double y, const std::string& line) {
    return ClickUntil(
        540 + x, 960 + y, [&] { return Has(line); }, std::chrono::seconds(20));
  }
  /// The category button at `index` down the panel's left column.
  bool ChooseCategory(int index, const std::string& name) {
    return ClickPanelUntil(-350, 820 - 70 * index, "[DebugPanel] category " + name);
  }
  /// The run or toggle button of the control at `row`.
  bool PressRow(int row, const std::string& line) { return ClickPanelUntil(480, 820 - 66 * row, line); }
  bool OpenPanel() {
    const size_t opened = Count("[DebugPanel] opened");
    return WaitFor(
        [&] {
          if (Count("[DebugPanel] opened") > opened) return true;
          Tab();
          return WaitFor([&] { return Count("[DebugPanel] opened") > opened; }, std::chrono::milliseconds(1500));
        },
        std::chrono::seconds(20));
  }
  bool ClosePanel() {
    const size_t closed = Count("[DebugPanel] closed");
    return WaitFor(
        [&] {
          if (Count("[DebugPanel] closed") > closed) return true;
          Tab();
          return WaitFor([&] { return Count("[DebugPanel] closed") > closed; }, std::chrono::milliseconds(1500));
        },
        std::chrono::seconds(20));
  }
  size_t Count(const std::string& line) const {
    const std::string log = Log();
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
};

TEST_F(DebugPanelRoad, ATesterOpensThePanelOpensAPopupAndPlaysARewardAnimation) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  ASSERT_FALSE(HasFatalFailure());
  LaunchAtHome(data, {"--debug"});
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_TRUE(OpenPanel()) << Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shot("debug-1-panel-open");

  // "9 - Load Options" follows the three root categories; its toggles load the animation tester and the popups.
  ASSERT_TRUE(ChooseCategory(3, "9 - Load Options")) << Log();
  ASSERT_TRUE(PressRow(2, "[DebugPanel] 9 - Load Options / Load Animation Rewards")) << Log();
  ASSERT_TRUE(PressRow(7, "[DebugPanel] 9 - Load Options / Load Popups")) << Log();
  ASSERT_TRUE(ChooseCategory(4, "1 - Popups")) << Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Shot("debug-2-category-popups");

  ASSERT_TRUE(PressRow(2, "[DebugPanel] asks for popup 20")) << Log();
  ASSERT_TRUE(ClosePanel()) << Log();
  // The ad-removal offer's red picture, at the top of its card.
  EXPECT_TRUE(WaitFor([&] { return Near(At(540, 960 + 230), kAlert, 40); }, std::chrono::seconds(10)))
      << Hex(At(540, 960 + 230));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shot("debug-3-popup-from-panel");

  // A tap closes the offer; the tester plays the coins' reward animation.
  EXPECT_TRUE(ClickUntil(
      540, 482, [&] { return !Near(At(540, 960 + 230), kAlert, 40); }, std::chrono::seconds(20)));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(OpenPanel()) << Log();
  ASSERT_TRUE(ChooseCategory(3, "1 - Animation Rewards")) << Log();
  ASSERT_TRUE(PressRow(1, "[DebugPanel] 1 - Animation Rewards / TestAnimationCoins")) << Log();
  ASSERT_TRUE(ClosePanel()) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("[DebugPanel] plays the reward animation test"); }, std::chrono::seconds(15)))
      << Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  Shot("debug-4-reward-animation");
}

TEST_F(DebugPanelRoad, WithoutDebugTabDoesNothing) {
  LaunchSecondTimeAtHome();
  ASSERT_FALSE(HasFatalFailure());
  Tab();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Tab();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(Has("[DebugPanel]")) << Log();
}

}  // namespace window_debug_test
