// The foreground in the window: level 1's first tip shows in the tip box at the
// bottom of the screen, its word in the tip's colour, and the pointing hand on
// the first letter of the word to swipe.

#include <gtest/gtest.h>

#include <string>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;

class ForegroundRoad : public WindowRoad {
 protected:
  /// Whether at least `atLeast` sampled points of a rectangle around a design point show `colour`.
  static bool Shows(const WindowPicture& picture, double x, double y, double halfWidth, double halfHeight,
                    uint32_t colour, int atLeast) {
    const WindowPoint from = ToWindow(x - halfWidth, y + halfHeight), to = ToWindow(x + halfWidth, y - halfHeight);
    int seen = 0;
    for (int py = from.y; py <= to.y && seen < atLeast; py += 2) {
      for (int px = from.x; px <= to.x && seen < atLeast; px += 2) seen += Near(picture.At(px, py), colour, 30);
    }
    return seen >= atLeast;
  }
};

TEST_F(ForegroundRoad, LevelOnesFirstTipShowsTheBoxAndTheHand) {
  ASSERT_TRUE(LaunchIntoALevel()) << Log();

  // The tip box: its card and the word in the tip's colour, then the hand over the word's first letter.
  std::string board, fault;
  const bool shown = WaitFor(
      [&] {
        board = Board();
        const auto message = Lines(board, "message");
        const auto words = Lines(board, "word");
        if (message.size() != 1 || words.empty()) return (fault = "no tip yet"), false;
        const WindowPicture picture = Shot("foreground-1-tip-and-hand");
        const double left = std::stod(message[0][1]), bottom = std::stod(message[0][2]);
        const double right = std::stod(message[0][3]), top = std::stod(message[0][4]);
        const double x = (left + right) / 2, y = (bottom + top) / 2, hw = (right - left) / 2, hh = (top - bottom) / 2;
        if (!Shows(picture, x, y, hw, hh, kPanel, 200)) return (fault = "no card under the tip"), false;
        if (!Shows(picture, x, y, hw, hh, kTutorialWord, 11)) return (fault = "no word in the tip"), false;
        // The fingertip is on the letter's centre; the finger reaches down from it.
        const double fx = std::stod(words[0][2]), fy = std::stod(words[0][3]);
        if (!Shows(picture, fx, fy - 70, 10, 50, kPaper, 10)) return (fault = "no hand on the first letter"), false;
        return true;
      },
      30s);
  EXPECT_TRUE(shown) << fault << "\n" << board << Log();
}

}  // namespace
