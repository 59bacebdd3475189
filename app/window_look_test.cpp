// The game's look in a window under Xvfb: the first launch's consent card
// (its text, its switch's knob round and inside its track), a button held
// down drawn smaller than at rest, the end-of-level card's theme picture, and
// on a second launch the home screen's own pictures (the coin and the star
// badges drawn as a round coin and a pointed star, not squares, and the
// profile picture in its frame; the Daily and Ranking buttons' icons), and in
// a level the letter tiles' face. Screenshots of each.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

// Text on light surfaces and the dark pills are one colour.
constexpr uint32_t kInk = 0x1B2A41, kNight = kInk, kPaper = 0xFFFFFF;

class LookRoad : public WindowRoad {
 protected:
  /// How many points of a design rectangle (every 2 window points) are near `colour`.
  static int Count(const WindowPicture& picture, double x, double y, double halfWidth, double halfHeight,
                   uint32_t colour, int tolerance) {
    int n = 0;
    const WindowPoint low = ToWindow(x - halfWidth, y + halfHeight), high = ToWindow(x + halfWidth, y - halfHeight);
    for (int py = low.y; py <= high.y; py += 2) {
      for (int px = low.x; px <= high.x; px += 2) n += Near(picture.At(px, py), colour, tolerance) ? 1 : 0;
    }
    return n;
  }
  /// Distinct colours (to 24 levels a channel) of a design rectangle.
  static size_t Colours(const WindowPicture& picture, double x, double y, double halfWidth, double halfHeight) {
    std::vector<uint32_t> seen;
    const WindowPoint low = ToWindow(x - halfWidth, y + halfHeight), high = ToWindow(x + halfWidth, y - halfHeight);
    for (int py = low.y; py <= high.y; ++py) {
      for (int px = low.x; px <= high.x; ++px) {
        const uint32_t c = picture.At(px, py);
        const uint32_t q = (((c >> 16) & 0xFF) / 24) << 16 | (((c >> 8) & 0xFF) / 24) << 8 | ((c & 0xFF) / 24);
        if (std::find(seen.begin(), seen.end(), q) == seen.end()) seen.push_back(q);
      }
    }
    return seen.size();
  }
  uint32_t AtDesign(const WindowPicture& picture, double x, double y) const {
    const WindowPoint p = ToWindow(x, y);
    return picture.At(p.x, p.y);
  }
};

// The consent card: 900 by 1100 about the screen's middle; its switch 160 by 80 at (+250, +40) from the
// middle, on by default; its Accept button 500 by 140 at (0, -350).
TEST_F(LookRoad, TheConsentCardItsSwitchAndAButtonsPress) {
  app_ = Spawn({program_.string(), "--data-dir", (folder_ / "data").string(), "--dump-board",
                (folder_ / "board.txt").string()},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
               folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  ASSERT_TRUE(FindWindow("Velmora")) << Log();
  const double accept = 960 - 350;
  ASSERT_TRUE(WaitFor([&] { return Near(At(540, accept + 40), kPrimary, 40); }, 60s)) << Log();
  std::this_thread::sleep_for(1500ms);  // the card's opening and the knob's picture
  WindowPicture card = Shot("look-1-consent-card");

  // The card says what the player agrees to: its text block holds ink.
  EXPECT_GT(Count(card, 540, 960 + 150, 380, 180, kInk, 60), 20) << "the consent text is drawn";
  // The knob, on the right while the switch is on, is round and inside the track: its centre is
  // white, the corner a square knob would have stuck out past the track's rounded end is not.
  const double trackX = 540 + 250, trackY = 960 + 40;
  // (The card is nearly white too: the knob's white is told from it closely.)
  EXPECT_TRUE(Near(AtDesign(card, trackX + 40, trackY), kPaper, 6)) << Hex(AtDesign(card, trackX + 40, trackY));
  for (const double dy : {-30.0, 30.0}) {
    const uint32_t corner = AtDesign(card, trackX + 76, trackY + dy);
    EXPECT_FALSE(Near(corner, kPaper, 6)) << "the knob's corner outside the track: " << Hex(corner);
  }
  // Left of the knob the lit track shows.
  EXPECT_TRUE(Near(AtDesign(card, trackX - 40, trackY), kSuccess, 40)) << Hex(AtDesign(card, trackX - 40, trackY));

  // Held down, the Accept button is drawn smaller: a point just inside its left end shows the card instead.
  const double edge = 540 - 245;
  ASSERT_TRUE(Near(AtDesign(card, edge, accept), kPrimary, 50)) << Hex(AtDesign(card, edge, accept));
  Xdotool(Move(ToWindow(540, accept)) + " mousedown 1");
  WindowPicture held = card;
  const bool smaller = WaitFor(
      [&] {
        held = WindowPicture(display_, std::stoul(window_));
        return !Near(AtDesign(held, edge, accept), kPrimary, 50);
      },
      5s);
  EXPECT_TRUE(smaller) << Hex(AtDesign(held, edge, accept));
  EXPECT_TRUE(Near(AtDesign(held, 540, accept + 40), kPrimary, 50)) << "still drawn in its colour";
  Shot("look-2-accept-held-down");
  Xdotool("mouseup 1");
  ASSERT_TRUE(AcceptConsentUntil("To InGameMenu, state Done", 60s)) << Log();

}

// The end-of-level card's next theme shows a picture, not a plain square (200 by 200 at (0, +400)).
TEST_F(LookRoad, TheEndOfLevelCardShowsAThemePicture) {
  PlayLevelAfterWinning(3);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(UntilTheCountdownRuns(Log().rfind("To EndGameMenu, state Done"))) << Log();
  const WindowPoint next = ToWindow(540, 960 - 700);
  ASSERT_TRUE(WaitFor([&] { return Near(WindowPicture(display_, std::stoul(window_)).At(next.x - 120, next.y - 20), kSuccess, 40); },
                      15s));
  const WindowPicture end = Shot("look-3-end-of-level-card");
  EXPECT_GE(Colours(end, 540, 960 + 400, 80, 80), 3u) << "the theme picture";
  EXPECT_LT(Count(end, 540, 960 + 400, 80, 80, kGold, 12), 30) << "no blank gold square";
}

// The shop icon's coin sits 100 left of the icon's middle (911, 1835); the star counter's star 80 left of
// the counter's middle (926, 1745). Each picture leaves the corners of its box to the dark pill.
TEST_F(LookRoad, TheHomeScreensCoinAndStarBadgesAndTheProfilePicture) {
  LaunchSecondTimeAtHome();
  if (HasFatalFailure()) return;
  std::this_thread::sleep_for(1500ms);
  const WindowPicture home = Shot("look-4-home");
  struct Badge {
    const char* name;
    double x, y;
    uint32_t face;
  };
  for (const Badge& badge : {Badge{"coin", 911 - 100, 1835, kGold}, Badge{"star", 926 - 80, 1745, kPrimary}}) {
    EXPECT_GT(Count(home, badge.x, badge.y, 14, 14, badge.face, 50), 3) << badge.name << ": its face";
    for (const double dx : {-32.0, 32.0}) {
      const uint32_t corner = AtDesign(home, badge.x + dx, badge.y + 32);
      EXPECT_TRUE(Near(corner, kNight, 40)) << badge.name << ": a corner of its box " << Hex(corner);
    }
  }
  // The profile picture, 200 by 200 at (-260, +500), in its frame rather than on a gold square.
  EXPECT_LT(Count(home, 540 - 260, 960 + 500, 100, 100, kGold, 12), 200) << "no gold square behind the picture";
  EXPECT_GE(Colours(home, 540 - 260, 960 + 500, 90, 90), 3u);

  // The Daily and Ranking buttons (300 and 240 wide, 200 high, at (-300, -200) and (+300, -200)) show their icons
  // at their left ends, 72 and 60 square, 0.3 of a side in from the edge; their words start right of them.
  const WindowPicture icons = Shot("look-5-home-icons");
  struct Icon {
    const char* name;
    double x, y, side;
    uint32_t colour;  ///< one of the picture's own colours
  };
  for (const Icon& icon : {Icon{"daily", 540 - 300 - 150 + 0.3 * 72 + 36, 960 - 200, 72, kAlert},
                           Icon{"ranking", 540 + 300 - 120 + 0.3 * 60 + 30, 960 - 200, 60, kGold}}) {
    const double half = icon.side / 2 - 6;
    EXPECT_GE(Colours(icons, icon.x, icon.y, half, half), 3u) << icon.name << ": a picture, not the button's face";
    EXPECT_GT(Count(icons, icon.x, icon.y, half, half, icon.colour, 30), 5) << icon.name << ": the picture's colour";
  }
}

// Each letter tile wears its face: the tile's colour with a darker lip across its bottom (a band 0.76 of a half
// cell under the tile's middle), which a plain square would not have; its corners stay in the tile's colour.
TEST_F(LookRoad, TheLetterTilesWearTheirFace) {
  ASSERT_TRUE(LaunchIntoALevel()) << Log();
  std::string board;
  ASSERT_TRUE(WaitFor([&] { return Settled(board = Board()) && !Lines(board, "tile").empty(); }, 30s)) << board;
  constexpr uint32_t kLip = 0xC9B58C;
  size_t lipped = 0, tiles = 0;
  // The tiles rise in and fade in after the level opens: until most show their lip.
  WaitFor(
      [&] {
        const WindowPicture picture(display_, std::stoul(window_));
        board = Board();
        lipped = tiles = 0;
        for (const auto& tile : Lines(board, "tile")) {
          const double x = std::stod(tile[2]), y = std::stod(tile[3]), half = std::stod(tile[4]);
          ++tiles;
          const bool lip = Near(AtDesign(picture, x, y - 0.76 * half), kLip, 24);
          lipped += lip && Near(AtDesign(picture, x - 0.8 * half, y), kTile, 24) ? 1 : 0;
        }
        return tiles > 0 && lipped * 2 > tiles;
      },
      20s);
  Shot("look-6-tiles");
  EXPECT_GT(lipped * 2, tiles) << lipped << " of " << tiles << " tiles show their face's lip\n" << board;
}

}  // namespace
