/*
 * Feeds small layout dumps through the parser and the rule checker and compares the fault messages
 * word for word. Each table case is built on a common screen and panel, parsed into drawn objects,
 * and checked against the default list of meant overlaps. Further tests pin what the rules rest
 * on: outlines of upright boxes answer as the boxes do, the fields of a line land in their places,
 * and a turned outline attaches only to the object just read. No state passes from one case to the
 * next.
 */
#include "boot/program/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LayoutCheckTests {

using LayoutCheck::Faults;
using LayoutCheck::ParseLayout;

/// A screen of 1000 by 2000, a panel on it, then the case's own lines.
std::string Screen(const std::string& lines, const std::string& safe = "safe 0 0 1000 2000\n") {
  // The panel is index 0 and spans 100 to 900 in x and 100 to 1100 in y, so a case numbers its own
  // lines from 1 and names parent 0 to be held by the panel, or -1 to stand on the canvas. The
  // safe line has to follow the screen line, which sets the safe area to the whole screen.
  return "screen 1000 2000\n" + safe + "rect 0 -1 image 1.00 100 100 800 1000 0 0 0 0 Menu/Panel\n" + lines;
}

// Messages are compared in the order Faults makes them: safe area, fit and parent for each object
// in turn, then overlapping texts and buttons, then pictures. A case with several faults has to
// list them that way.
struct Case {
  const char* name;
  std::string dump;
  /// What each fault names, in order; none when the layout holds.
  std::vector<std::string> faults;
};

// Passing cases stand beside failing ones, so a loosened or tightened rule shows up. Some sit near
// the 3 pixel slack: buttons spanning 150 to 452 and 450 to 750 share 2 pixels and pass, while 150
// to 450 and 400 to 700 share 50 and fail.
TEST(LayoutCheck, HoldsTheRulesOfATableOfRectangles) {
  // Covering turns on alpha and canvas. Between two canvases a 0.55 dim hides the menu's button,
  // but a 0.20 tint, under the 0.33 limit, does not. On one canvas only a see-through picture
  // counts, so a dim excuses the result card over the list while an opaque sheet does not. Text is
  // judged by its ink: ink of no size skips the checks, and ink from 140 to 470 in a box from 150
  // to 450 does not fit.
  const std::vector<Case> cases = {
      {"two buttons side by side", Screen("rect 1 0 button 1.00 150 150 300 100 0 0 0 0 Menu/Panel/Play\n"
                                          "rect 2 0 button 1.00 500 150 300 100 0 0 0 0 Menu/Panel/Shop\n"),
       {}},
      {"two buttons over one another",
       Screen("rect 1 0 button 1.00 150 150 300 100 0 0 0 0 Menu/Panel/Play\n"
              "rect 2 0 button 1.00 400 150 300 100 0 0 0 0 Menu/Panel/Shop\n"),
       {"Menu/Panel/Play (150 150 300x100) overlaps Menu/Panel/Shop (400 150 300x100)"}},
      {"edges that touch within the slack", Screen("rect 1 0 button 1.00 150 150 302 100 0 0 0 0 Menu/Panel/Play\n"
                                                   "rect 2 0 button 1.00 450 150 300 100 0 0 0 0 Menu/Panel/Shop\n"),
       {}},
      {"a count meant to ride on its button",
       Screen("rect 1 0 button 1.00 150 150 300 100 0 0 0 0 Menu/Panel/BonusWords\n"
              "rect 2 0 image 1.00 400 200 80 80 0 0 0 0 Menu/Panel/Dot\n"
              "rect 3 0 text 1.00 400 200 80 80 420 210 40 60 Menu/Panel/BonusWordsFound\n"),
       {}},
      {"a picture over a button is dress, not a fault",
       Screen("rect 1 0 button 1.00 150 150 300 100 0 0 0 0 Menu/Panel/Play\n"
              "rect 2 0 image 1.00 140 140 320 120 0 0 0 0 Menu/Panel/Glow\n"),
       {}},
      {"a text whose ink leaves its box",
       Screen("rect 1 0 text 1.00 150 150 300 100 140 160 330 60 Menu/Panel/Title\n"),
       {"Menu/Panel/Title (140 160 330x60) does not fit its box (150 150 300x100)"}},
      {"a button that spills out of its panel",
       Screen("rect 1 0 button 1.00 700 150 300 100 0 0 0 0 Menu/Panel/Close\n"),
       {"Menu/Panel/Close (700 150 300x100) spills out of Menu/Panel (100 100 800x1000)"}},
      {"a text checked by its ink, not its wide box",
       Screen("rect 1 0 text 1.00 0 150 1000 100 400 160 200 60 Menu/Panel/Title\n"), {}},
      {"an empty text is not checked", Screen("rect 1 0 text 1.00 0 150 1000 100 0 0 0 0 Menu/Panel/Title\n"), {}},
      {"a button outside the safe area",
       Screen("rect 1 -1 button 1.00 100 1900 200 100 0 0 0 0 Menu/Back\n", "safe 0 0 1000 1950\n"),
       {"Menu/Back (100 1900 200x100) leaves the safe area (0 0 1000x1950)"}},
      {"a text off the screen", Screen("rect 1 -1 text 1.00 -50 1800 300 100 -40 1810 200 60 Menu/Title\n"),
       {"Menu/Title (-40 1810 200x60) leaves the safe area (0 0 1000x2000)"}},
      {"a parent of no size places, it does not hold",
       Screen("rect 1 0 group 0.00 500 600 0 0 0 0 0 0 Menu/Panel/Anchor\n"
              "rect 2 1 button 1.00 400 550 200 100 0 0 0 0 Menu/Panel/Anchor/Play\n"),
       {}},
      {"cousins of one canvas that overlap",
       Screen("rect 1 0 group 0.00 100 100 400 400 0 0 0 0 Menu/Panel/Left\n"
              "rect 2 1 button 1.00 150 150 300 100 0 0 0 0 Menu/Panel/Left/Play\n"
              "rect 3 0 group 0.00 400 100 400 400 0 0 0 0 Menu/Panel/Right\n"
              "rect 4 3 text 1.00 400 150 300 100 420 160 100 60 Menu/Panel/Right/Title\n"),
       {"Menu/Panel/Left/Play (150 150 300x100) overlaps Menu/Panel/Right/Title (420 160 100x60)"}},
      {"a popup's button over a menu's button it dims",
       Screen("rect 1 -1 button 1.00 150 1500 300 100 0 0 0 0 Menu/Play\n"
              "rect 2 -1 image 0.55 0 0 1000 2000 0 0 0 0 Popup/Dim\n"
              "rect 3 -1 button 1.00 150 1500 300 100 0 0 0 0 Popup/Close\n"),
       {}},
      {"a counter of another canvas over a menu's button, with nothing between",
       Screen("rect 1 -1 button 1.00 150 1500 300 100 0 0 0 0 Menu/Profile\n"
              "rect 2 -1 image 0.20 0 0 1000 2000 0 0 0 0 Overlay/Tint\n"
              "rect 3 -1 text 1.00 400 1520 200 60 420 1530 100 40 Overlay/Count\n"),
       {"Menu/Profile (150 1500 300x100) overlaps Overlay/Count (420 1530 100x40)"}},
      {"a text and a button on the canvas itself",
       Screen("rect 1 -1 button 1.00 150 1500 300 100 0 0 0 0 Menu/Play\n"
              "rect 2 -1 text 1.00 150 1500 300 100 200 1520 100 50 Menu/Title\n"),
       {"Menu/Play (150 1500 300x100) overlaps Menu/Title (200 1520 100x50)"}},
      {"a text on a button stands on the button, not beside it",
       Screen("rect 1 0 button 1.00 150 150 300 100 0 0 0 0 Menu/Panel/Play\n"
              "rect 2 1 text 1.00 150 150 300 100 200 170 200 60 Menu/Panel/Play/Label\n"),
       {}},
      {"a line cut short by a rewrite is left out", Screen("rect 1 0 button 1.00 150"), {}},
      {"an icon over a corner of a card beside it",
       Screen("rect 1 0 image 1.00 150 150 400 300 0 0 0 0 Menu/Panel/Card\n"
              "rect 2 0 image 1.00 500 400 100 100 0 0 0 0 Menu/Panel/Icon\n"),
       {"Menu/Panel/Icon (500 400 100x100) stands over Menu/Panel/Card (150 150 400x300)"}},
      {"an icon on its card, its own or a sibling's",
       Screen("rect 1 0 image 1.00 150 150 400 300 0 0 0 0 Menu/Panel/Card\n"
              "rect 2 1 image 1.00 200 200 100 100 0 0 0 0 Menu/Panel/Card/Icon\n"
              "rect 3 0 image 1.00 400 200 100 100 0 0 0 0 Menu/Panel/Badge\n"),
       {}},
      {"a picture that bleeds out of the picture holding it",
       Screen("rect 1 0 image 1.00 150 150 400 300 0 0 0 0 Menu/Panel/Card\n"
              "rect 2 1 image 1.00 500 400 100 100 0 0 0 0 Menu/Panel/Card/Ribbon\n"),
       {}},
      {"a padlock on the corner of its button's face",
       Screen("rect 1 0 button 1.00 150 150 300 200 0 0 0 0 Menu/Panel/Daily\n"
              "rect 2 1 image 1.00 150 150 300 200 0 0 0 0 Menu/Panel/Daily/Face\n"
              "rect 3 1 group 0.00 120 320 70 80 0 0 0 0 Menu/Panel/Daily/Lock\n"
              "rect 4 3 image 1.00 120 320 70 80 0 0 0 0 Menu/Panel/Daily/Lock/Padlock\n"),
       {}},
      {"a picture over part of a word",
       Screen("rect 1 0 text 1.00 150 150 400 100 160 160 300 60 Menu/Panel/Title\n"
              "rect 2 0 image 1.00 400 150 100 100 0 0 0 0 Menu/Panel/Icon\n"),
       {"Menu/Panel/Icon (400 150 100x100) stands over Menu/Panel/Title (160 160 300x60)"}},
      {"a word drawn over part of a picture is not the picture's fault",
       Screen("rect 1 0 image 1.00 400 150 100 100 0 0 0 0 Menu/Panel/Icon\n"
              "rect 2 0 text 1.00 150 150 400 100 160 160 300 60 Menu/Panel/Title\n"),
       {}},
      {"a counter of another canvas over a menu's card, with nothing between",
       Screen("rect 1 -1 image 1.00 100 1200 800 300 0 0 0 0 Menu/Card\n"
              "rect 2 -1 image 1.00 800 1400 200 100 0 0 0 0 Overlay/Counter\n"),
       {"Overlay/Counter (800 1400 200x100) stands over Menu/Card (100 1200 800x300)"}},
      {"a see-through shade over part of a card, and a card over part of a fade",
       Screen("rect 1 0 image 1.00 150 150 400 300 0 0 0 0 Menu/Panel/Card\n"
              "rect 2 0 image 0.72 500 100 400 1000 0 0 0 0 Menu/Panel/GreyZone\n"
              "rect 3 0 image 0.50 150 500 400 100 0 0 0 0 Menu/Panel/Fade\n"
              "rect 4 0 image 1.00 300 550 400 100 0 0 0 0 Menu/Panel/Tip\n"),
       {}},
      {"a menu's own card over the list it dims, on one canvas",
       Screen("rect 1 -1 image 1.00 100 1200 800 100 0 0 0 0 Menu/Row/Card\n"
              "rect 2 -1 text 1.00 100 1200 800 100 400 1220 300 60 Menu/Row/Name\n"
              "rect 3 -1 image 0.55 0 0 1000 2000 0 0 0 0 Menu/Result/Dim\n"
              "rect 4 -1 image 1.00 150 1100 700 400 0 0 0 0 Menu/Result/Card\n"
              "rect 5 4 text 1.00 150 1200 700 100 300 1210 400 80 Menu/Result/Card/Title\n"),
       {}},
      {"a menu's own card over its list with no dim between, on one canvas",
       Screen("rect 1 -1 text 1.00 100 1200 800 100 400 1220 300 60 Menu/Row/Name\n"
              "rect 2 -1 image 1.00 0 0 1000 2000 0 0 0 0 Menu/Result/Sheet\n"
              "rect 3 2 text 1.00 150 1200 700 100 300 1210 400 80 Menu/Result/Sheet/Title\n"),
       {"Menu/Row/Name (400 1220 300x60) overlaps Menu/Result/Sheet/Title (300 1210 400x80)"}},
      {"a season step's marker on the bar it marks",
       Screen("rect 1 0 image 1.00 150 200 300 26 0 0 0 0 Menu/Panel/Bar/Progress\n"
              "rect 2 0 image 1.00 400 175 76 76 0 0 0 0 Menu/Panel/Step/Gift\n"),
       {}},
      {"a tip's box over the card it explains is meant, by its path",
       Screen("rect 1 -1 image 1.00 100 1200 800 300 0 0 0 0 Menu/Card\n"
              "rect 2 -1 image 1.00 50 1300 900 120 0 0 0 0 Foreground/MessageBox/Card\n"),
       {}},
      {"a card of that name elsewhere is not",
       Screen("rect 1 -1 image 1.00 100 1200 800 300 0 0 0 0 Menu/Card\n"
              "rect 2 -1 image 1.00 50 1300 900 120 0 0 0 0 Foreground/OtherMessageBox/Card\n"),
       {"Foreground/OtherMessageBox/Card (50 1300 900x120) stands over Menu/Card (100 1200 800x300)"}},
      {"a popup's card over a menu's card it dims",
       Screen("rect 1 -1 image 1.00 100 1200 800 300 0 0 0 0 Menu/Card\n"
              "rect 2 -1 image 0.55 0 0 1000 2000 0 0 0 0 Popup/Dim\n"
              "rect 3 -1 image 1.00 50 1000 500 400 0 0 0 0 Popup/Card\n"),
       {}},
  };
  for (const Case& c : cases) {
    // Not fatal, so one wrong case does not hide those after it, and the name tells which one
    // failed.
    EXPECT_EQ(Faults(ParseLayout(c.dump)), c.faults) << c.name;
  }
}

/// A square of side 100 sqrt 2 turned by 45 degrees about (x, y): a diamond whose upright box is 200 by 200.
std::string Diamond(int x, int y) {
  // Writes the corner count and then the corners, as ParseLayout reads them after a turned line's
  // index: Diamond(300, 500) gives 4 200 500 300 600 400 500 300 400. The corners must go round in
  // order, because the outline tests take each edge between neighbours. The caller adds the ink's
  // outline after it, or 0 for none.
  return "4 " + std::to_string(x - 100) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
         std::to_string(y + 100) + " " + std::to_string(x + 100) + " " + std::to_string(y) + " " + std::to_string(x) +
         " " + std::to_string(y - 100);
}

// Along the diagonal a diamond reaches 70.7 either side of its centre, so two of them clear each
// other once their centres are 141.4 apart. Centres (300, 500) and (450, 650) are 212.1 apart and
// pass; (300, 500) and (380, 580) are 113.1 apart and fail. In the first pair the upright boxes
// share a 50 by 50 corner, which is a fault when the same pictures are not turned.
TEST(LayoutCheck, HoldsTurnedObjectsByTheirOutlines) {
  // The word at (210, 410) is inside the sector's upright box but outside its diamond, since 90 +
  // 90 from the centre exceeds 100. In the mask case the box ends at x 300, so ClipTo keeps the
  // diamond's left half and the badge starting at 310 is clear of it.
  const std::vector<Case> cases = {
      {"turned pictures whose upright boxes cross but that stand clear",
       Screen("rect 1 0 image 1.00 200 400 200 200 0 0 0 0 Menu/Panel/Wheel/Sector0\n"
              "turned 1 " + Diamond(300, 500) + " 0\n"
              "rect 2 0 image 1.00 350 550 200 200 0 0 0 0 Menu/Panel/Wheel/Sector1\n"
              "turned 2 " + Diamond(450, 650) + " 0\n"),
       {}},
      {"the same pictures upright stand over one another",
       Screen("rect 1 0 image 1.00 200 400 200 200 0 0 0 0 Menu/Panel/Wheel/Sector0\n"
              "rect 2 0 image 1.00 350 550 200 200 0 0 0 0 Menu/Panel/Wheel/Sector1\n"),
       {"Menu/Panel/Wheel/Sector1 (350 550 200x200) stands over Menu/Panel/Wheel/Sector0 (200 400 200x200)"}},
      {"turned pictures that do cross",
       Screen("rect 1 0 image 1.00 200 400 200 200 0 0 0 0 Menu/Panel/Wheel/Sector0\n"
              "turned 1 " + Diamond(300, 500) + " 0\n"
              "rect 2 0 image 1.00 280 480 200 200 0 0 0 0 Menu/Panel/Wheel/Sector1\n"
              "turned 2 " + Diamond(380, 580) + " 0\n"),
       {"Menu/Panel/Wheel/Sector1 (280 480 200x200) stands over Menu/Panel/Wheel/Sector0 (200 400 200x200)"}},
      {"turned buttons whose upright boxes cross but that stand clear",
       Screen("rect 1 0 button 1.00 200 400 200 200 0 0 0 0 Menu/Panel/Wheel/Sector0\n"
              "turned 1 " + Diamond(300, 500) + " 0\n"
              "rect 2 0 button 1.00 350 550 200 200 0 0 0 0 Menu/Panel/Wheel/Sector1\n"
              "turned 2 " + Diamond(450, 650) + " 0\n"),
       {}},
      {"a turned text's ink is held by its turned box and its turned sector",
       Screen("rect 1 0 group 0.00 200 400 200 200 0 0 0 0 Menu/Panel/Sector\n"
              "turned 1 " + Diamond(300, 500) + " 0\n"
              "rect 2 1 text 1.00 250 450 100 100 260 460 80 80 Menu/Panel/Sector/Amount\n"
              "turned 2 " + Diamond(300, 500) + " 4 270 500 300 530 330 500 300 470\n"),
       {}},
      {"a word in the corner of a turned sector's upright box lies outside the sector",
       Screen("rect 1 0 group 0.00 200 400 200 200 0 0 0 0 Menu/Panel/Sector\n"
              "turned 1 " + Diamond(300, 500) + " 0\n"
              "rect 2 1 text 1.00 210 410 30 30 210 410 30 30 Menu/Panel/Sector/Kind\n"),
       {"Menu/Panel/Sector/Kind (210 410 30x30) spills out of Menu/Panel/Sector (200 400 200x200)"}},
      {"a turned picture shows only inside the mask it is drawn under",
       Screen("rect 1 0 image 1.00 200 400 100 200 0 0 0 0 Menu/Panel/Strip/Card\n"
              "turned 1 " + Diamond(300, 500) + " 0\n"
              "rect 2 0 image 1.00 310 450 80 100 0 0 0 0 Menu/Panel/Badge\n"),
       {}},
  };
  for (const Case& c : cases) {
    // The messages still print upright boxes; the outlines only decide whether there is a fault.
    EXPECT_EQ(Faults(ParseLayout(c.dump)), c.faults) << c.name;
  }
}

// Faults tests outlines even for objects that are not turned, so these forms have to agree with
// the simpler box forms, slack included.
TEST(LayoutCheck, OutlinesOfUprightBoxesAnswerAsTheBoxesDo) {
  // The sizes probe the slack and the degenerate paths. Against the first box, the second shares 2
  // pixels and does not overlap, the last sticks out by exactly 3 on every side and is still held,
  // and the fourth sticks out by 10 and is not. The two boxes without area have no inside to test
  // against, so the outline Holds falls back to their bounds.
  const std::vector<LayoutCheck::Box> boxes = {{100, 100, 200, 100}, {298, 100, 100, 100}, {250, 150, 10, 10},
                                               {90, 90, 220, 120},   {100, 205, 200, 50},  {0, 0, 0, 0},
                                               {150, 120, 0, 40},    {97, 97, 206, 106}};
  for (const auto& a : boxes) {
    // Holds is not symmetric, so each pair is tried in both orders; each box also meets itself.
    for (const auto& b : boxes) {
      const std::string pair = LayoutCheck::Describe(a) + " " + LayoutCheck::Describe(b);
      EXPECT_EQ(LayoutCheck::Overlap(LayoutCheck::Corners(a), LayoutCheck::Corners(b)), LayoutCheck::Overlap(a, b)) << pair;
      EXPECT_EQ(LayoutCheck::Holds(LayoutCheck::Corners(a), LayoutCheck::Corners(b)), LayoutCheck::Holds(a, b)) << pair;
    }
  }
}

TEST(LayoutCheck, ReadsEachFieldOfALine) {
  // The box and ink values run from 1 to 8, so finding 8 as the ink's height shows that no number
  // before it was skipped or read twice.
  const auto layout =
      ParseLayout("screen 880 1920\nsafe 0 60 880 1800\nrect 4 2 text 0.50 1 2 3 4 5 6 7 8 Popup/Root/Card Title\n");
  EXPECT_EQ(layout.width, 880);
  // The screen line alone would leave the safe area's y at 0, so 60 shows that the safe line
  // replaced it.
  EXPECT_EQ(layout.safe.y, 60);
  ASSERT_EQ(layout.drawn.size(), 1u);
  const LayoutCheck::Drawn& d = layout.drawn[0];
  EXPECT_EQ(d.index, 4);
  EXPECT_EQ(d.parent, 2);
  EXPECT_EQ(d.kind, "text");
  EXPECT_DOUBLE_EQ(d.alpha, 0.5);
  EXPECT_EQ(d.ink.height, 8);
  // A name may hold a space: the path is the rest of the line.
  EXPECT_EQ(d.Name(), "Card Title");
  EXPECT_EQ(d.Root(), "Popup");
}

TEST(LayoutCheck, ReadsATurnedOutlineOnlyForTheLineBefore) {
  // The first turned line names the object just read and gives it both outlines. The second
  // follows object 1 but names 0, so it is dropped and changes neither. The third promises 4
  // corners and ends after two and a half, so reading fails and no partial outline is kept; object
  // 2 then falls back to its upright box.
  const auto layout = ParseLayout(
      "screen 1000 2000\n"
      "rect 0 -1 text 1.00 0 0 100 100 10 10 80 80 Menu/Amount\n"
      "turned 0 4 50 0 100 50 50 100 0 50 4 50 10 90 50 50 90 10 50\n"
      "rect 1 -1 image 1.00 0 0 100 100 0 0 0 0 Menu/Face\n"
      "turned 0 4 50 0 100 50 50 100 0 50 0\n"
      "rect 2 -1 image 1.00 0 0 100 100 0 0 0 0 Menu/Cut\n"
      "turned 2 4 50 0 100 50 50\n");
  ASSERT_EQ(layout.drawn.size(), 3u);
  // Corners lying exactly on the box's edges pass through the clipping once each, so the diamond
  // still has four.
  EXPECT_EQ(layout.drawn[0].turned.size(), 4u);
  ASSERT_EQ(layout.drawn[0].turnedInk.size(), 4u);
  // The second ink corner is (90, 50) and the second box corner (100, 50), so 90 shows the two
  // outlines were not mixed up.
  EXPECT_DOUBLE_EQ(layout.drawn[0].turnedInk[1].x, 90);
  EXPECT_TRUE(layout.drawn[1].turned.empty()) << "a line naming another object";
  EXPECT_TRUE(layout.drawn[2].turned.empty()) << "a line cut short mid-write";
}

}  // namespace LayoutCheckTests
