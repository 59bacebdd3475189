// The economy in a window under Xvfb, as a player meets it: the treasure
// chest's first tooltip on the first level with chest coins, closed by its
// button, after which the level plays to its end; a screenshot of each step.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {
namespace window_economy2_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

class Economy2Road : public WindowRoad {
 protected:
  /// The first got-it the board describes, whole: the tip box's, else a chest tooltip's close button.
  std::vector<std::string> GotIt() const {
    const auto tip = Lines(Board(), "gotit");
    return !tip.empty() && tip[0].size() >= 5 ? tip[0] : std::vector<std::string>{};
  }
};

TEST_F(Economy2Road, TheChestsFirstTooltipClosesByItsButtonAndItsLevelPlaysToTheEnd) {
  // Level 3 is the first with a chest coin.
  WinLevelsUpTo(2);
  ASSERT_TRUE(LaunchIntoALevel()) << Log();
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 3\n", 0) == 0 && !Lines(Board(), "word").empty(); }, 60s))
      << Board() << Log();
  std::vector<std::string> tip;
  ASSERT_TRUE(WaitFor([&] { return !(tip = GotIt()).empty(); }, 30s)) << Board() << Log();
  std::this_thread::sleep_for(500ms);
  Shot("economy2-1-chest-tooltip");
  // One click on its button, as a player gives it; a busy X server may drop it, so a few are allowed.
  const double x = (std::stod(tip[1]) + std::stod(tip[3])) / 2, y = (std::stod(tip[2]) + std::stod(tip[4])) / 2;
  ASSERT_TRUE(ClickUntil(x, y, [&] { return GotIt().empty(); }, 10s)) << Board() << Log();
  Shot("economy2-2-chest-tooltip-closed");
  SwipeEveryWord();
  ASSERT_EQ(WordsLeft(Board()), 0) << Board();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Has("To EndGameMenu, state Done")) return true;
        AnswerTipIfShown();
        return false;
      },
      60s))
      << Board() << Log();
}

}  // namespace window_economy2_test
}  // namespace
