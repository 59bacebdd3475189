// The shipped game's level screens walked in a window at each of the layout
// sizes and held to the layout rules (boot/program/layout_check.h): level 3
// with the treasure chest's first tooltip, the pause menu, the header's
// rewards popup and the bonus words popup, with the test banner under them.
// A screenshot of each in the build folder (layout-<screen>-<size>.png), and
// the default size's in the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "boot/program/window_test_kit.h"

namespace ShippedLevelLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class LevelLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name) { CheckScreen(name, GetParam()); }
  /// A first launch at this size on a save that has won levels 1 to `won`, through consent into the next level,
  /// until its letters have landed.
  void LaunchIntoTheLevelAfter(int won) {
    // The test banner shows under the level and its menus, as it does for a player: the screens keep its room.
    WinLevelsUpTo(won);
    LaunchLaidOutIntoALevel(GetParam());
    if (HasFatalFailure()) return;
    const std::string level = "level " + std::to_string(won + 1) + "\n";
    ASSERT_TRUE(WaitFor([&] { return Board().rfind(level, 0) == 0 && Settled(Board()); }, 60s)) << Board() << Log();
    ASSERT_TRUE(WaitFor([&] { return TextShown(Layout(), "/Banner/Label"); }, 30s)) << "no banner\n" << LayoutText();
  }
  /// Whether the board shows a whole got-it line (a tip box's or a tooltip's).
  bool TipShown() const {
    const auto tip = Lines(Board(), "gotit");
    return !tip.empty() && tip[0].size() >= 5;
  }
  /// The popup whose canvas draws `popup` (its root's name), opened by `button` (inside `within`) and held to the
  /// rules as `name`, then closed by the back key.
  void VisitPopup(const std::string& button, const std::string& within, const std::string& popup,
                  const std::string& name) {
    const auto shown = [&] { return Shows("Background", "Popup/AnimationRoot/" + popup); };
    ASSERT_TRUE(ClickNamedUntil(button, shown, 30s, within)) << name << ": " << button << " opened nothing\n"
                                                            << LayoutText() << Log();
    CheckScreen(name, GetParam());
    ASSERT_TRUE(WaitFor(
        [&] {
          if (!PopupDrawn()) return true;
          BackKey();
          return WaitFor([&] { return !PopupDrawn(); }, 3s);
        },
        30s))
        << name << " stays open\n" << LayoutText();
    std::this_thread::sleep_for(800ms);
  }
};

TEST_P(LevelLayoutWalk, TheLevelItsTooltipPauseAndPopups) {
  // Level 3 is the first with a chest coin: its first tooltip holds the board.
  LaunchIntoTheLevelAfter(2);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return TipShown(); }, 30s)) << Board() << Log();
  Check("chest-tooltip");
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();

  const size_t since = Log().size();
  ASSERT_TRUE(ClickNamedUntil("PauseButton", [&] { return ReachedSince(since, "PauseMenu"); }, 30s, "InGameMenu"))
      << LayoutText() << Log();
  Check("pause");
  const size_t paused = Log().size();
  ASSERT_TRUE(ClickNamedUntil("ResumeButton", [&] { return ReachedSince(paused, "InGameMenu"); }, 30s, "PauseMenu"))
      << LayoutText() << Log();
  std::this_thread::sleep_for(1s);

  VisitPopup("Button", "RewardsIcon", "InGameRewards", "rewards-popup");
  if (HasFatalFailure()) return;
  VisitPopup("BonusWords", "", "BonusWords", "bonus-words");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedLevelLayoutWalk
