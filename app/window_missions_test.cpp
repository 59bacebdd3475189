// The in-game header and its rewards popup in a window under Xvfb, from the
// home screen of a second launch into a level: the header with its rewards
// icon beside the home button, the popup opened by the icon with its sections
// over the grey layer, and closed again by its back button.

#include <gtest/gtest.h>

#include <chrono>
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
  LaunchSecondTimeAtHome();
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Has("To InGameMenu, state Done")) return true;
        Click(ToWindow(540, 960 + 480));  // the language tutorial's OK, when it shows
        std::this_thread::sleep_for(500ms);
        Click(ToWindow(540, 960 - 500));  // Play
        return WaitFor([&] { return Has("To InGameMenu, state Done"); }, 10s);
      },
      60s))
      << Log();
  ASSERT_TRUE(WaitFor([&] { return Settled(Board()) || Board().empty(); }, 30s)) << Board();
  std::this_thread::sleep_for(1s);
  const WindowPicture header = Shot("missions-1-header");
  // The icon's face stands out of the band, beside the home button.
  EXPECT_FALSE(Near(At(header, 540 - 140, 960 + 852), kHeaderBand, 30)) << Hex(At(header, 540 - 140, 960 + 852));

  ASSERT_TRUE(ClickUntil(540 - 140, 960 + 860, [&] { return PopupShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(1s);  // the popup's bump, the grey layer and the back button's fade
  Shot("missions-2-rewards-popup");

  ASSERT_TRUE(ClickUntil(540, 960 - 660, [&] { return !PopupShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(700ms);
  const WindowPicture closed = Shot("missions-3-rewards-popup-closed");
  EXPECT_FALSE(Near(At(closed, 540 - 140, 960 + 852), kHeaderBand, 30)) << "the icon is back once the popup has closed";
}

}  // namespace
