// The in-game header and its rewards popup in a window under Xvfb, from the
// home screen of a second launch into a level: the header with its rewards
// icon beside the home button, the popup opened by the icon with its sections
// over the grey layer, and closed again by its back button.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The header band's colour, behind the icons (the palette's dusk).
constexpr uint32_t kHeaderBand = 0x2C4266;

class MissionsRoad : public WindowRoad {
 protected:
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  static uint32_t At(const WindowPicture& picture, double x, double y) {
    const WindowPoint p = ToWindow(x, y);
    return picture.At(p.x, p.y);
  }
  /// The rewards popup's card, where its title stands.
  bool PopupShown() const { return Near(At(Now(), 540 - 420, 960 + 700), kPanel, 20); }
};

TEST_F(MissionsRoad, TheHeadersRewardsIconOpensTheRewardsPopupWhichItsBackButtonCloses) {
  // A save that has won the first three levels: the launch goes on into level 4, past the first level's tutorial.
  fs::create_directories(folder_ / "data");
  std::ofstream(folder_ / "data" / "userSaveData-en_US.json")
      << R"({"LastCompletedLevelId":"L3","MaxLevelIndexCompleted":3,"LevelSaveData":{)"
      << R"("L1":{"LevelStatus":4,"SaveData":100.0},"L2":{"LevelStatus":4,"SaveData":100.0},"L3":{"LevelStatus":4,"SaveData":100.0}}})";
  ASSERT_TRUE(LaunchIntoALevel()) << Log();
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 4\n", 0) == 0 && Settled(Board()); }, 60s)) << Board() << Log();
  // A first gift (an achievement reached by the levels won) brings its tip, and the rewarded-ad button's first
  // showing (ads load from the third level won on) its own: a shot of the first, then got it on each.
  ASSERT_TRUE(AnswerTipsUntilQuiet(4s, [&] { Shot("missions-0-gift-tip"); })) << Board();
  const WindowPicture header = Shot("missions-1-header");
  // The icon's face stands out of the band, beside the home button.
  EXPECT_FALSE(Near(At(header, 540 - 140, 960 + 852), kHeaderBand, 30)) << Hex(At(header, 540 - 140, 960 + 852));

  // A treasure chest tooltip may still come and hold the board: got it first, as a player would.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (PopupShown()) return true;
        if (!AnswerTipIfShown()) Click(ToWindow(540 - 140, 960 + 860));
        return WaitFor([&] { return PopupShown(); }, 1500ms);
      },
      30s))
      << Board() << Log();
  std::this_thread::sleep_for(1s);  // the popup's bump, the grey layer and the back button's fade
  Shot("missions-2-rewards-popup");

  ASSERT_TRUE(ClickUntil(540, 960 - 660, [&] { return !PopupShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(700ms);
  const WindowPicture closed = Shot("missions-3-rewards-popup-closed");
  EXPECT_FALSE(Near(At(closed, 540 - 140, 960 + 852), kHeaderBand, 30)) << "the icon is back once the popup has closed";
}

}  // namespace
