// The command line a program refuses before it runs anything: each refusal
// names what is wrong, on the error stream, with exit code 2. The labels'
// description a window test reads: what is drawn and not covered, where its
// ink is. The layout's description the layout walks read: every rectangle drawn
// and the objects that hold it.

#include "boot/program/program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "boot/program/layout_check.h"
#include "boot/program/scene_dump.h"
#include "engine/scene/canvas.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"

namespace Boot {
namespace {

// `args` leaves out the program's name, and `said` leaves out the line break; the test adds both.
struct Refused {
  std::vector<std::string> args;
  std::string said;
};

TEST(ProgramOptions, AnOptionItDoesNotTakeOrWithoutItsValueIsNamed) {
  Program program;
  program.game.name = "velmora";
  // `--screenshot` is left out on purpose of the row that gives it: `Main` has code for that
  // option, yet must call it unknown when the program doesn't offer it.
  program.options = {Options::kDataDir, Options::kHeadless, Options::kFrames, Options::kWindowSize, Options::kHelp};
  // The size rows stop at different checks in `ReadWindowSize`: "540" has no 'x', 100 is under the
  // least width of 180, the '-' in "-960" is no digit, and eleven digits exceed the limit of five.
  for (const Refused& row : {
           Refused{{"--frames"}, "velmora: option '--frames' needs a value N (try --help)"},
           Refused{{"--headless", "--data-dir"}, "velmora: option '--data-dir' needs a value DIR (try --help)"},
           Refused{{"--screenshot", "shot.png"}, "velmora: unknown option '--screenshot' (try --help)"},
           Refused{{"--frames", "ten"}, "velmora: --frames needs a whole number, got 'ten'"},
           Refused{{"--window-size", "540"}, "velmora: --window-size needs WxH, from 180x320 to 4000x4000, got '540'"},
           Refused{{"--window-size", "100x960"}, "velmora: --window-size needs WxH, from 180x320 to 4000x4000, got '100x960'"},
           Refused{{"--window-size", "540x-960"}, "velmora: --window-size needs WxH, from 180x320 to 4000x4000, got '540x-960'"},
           Refused{{"--window-size", "99999999999x960"},
                   "velmora: --window-size needs WxH, from 180x320 to 4000x4000, got '99999999999x960'"},
       }) {
    std::vector<std::string> args{"velmora"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, so it must be complete by now and not grow
    // before `Main` returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    // Ends the array as a real `argv` does, but isn't counted: for a lone `--frames`, argc is 2,
    // and that is how `Main` sees the value is missing.
    argv.push_back(nullptr);
    ::testing::internal::CaptureStderr();
    const int code = Main(static_cast<int>(args.size()), argv.data(), program);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << row.said;
    // Compares the whole error stream, so a second message would fail the test as well.
    EXPECT_EQ(said, row.said + "\n");
  }
}

TEST(DescribeLabels, NamesEveryTextDrawnWithItsAlphaAndTheBoxRoundItsInk) {
  engine::testing::TestBed bed;
  bed.Load([](engine::scene::SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Main").GetGameObject();
    b.AddText(canvas, "Play", engine::scene::UiRect::At({0, 0}, {400, 100}), "Play", 50);
    b.AddText(canvas, "Empty", engine::scene::UiRect::At({0, 300}, {400, 100}), "", 50);
    auto& faded = b.Ui("Faded", canvas, engine::scene::UiRect::Stretch());
    b.AddCanvasGroup(faded, 0.5f);
    b.AddText(faded, "Two", engine::scene::UiRect::At({0, -300}, {400, 200}), "a\nb", 50);
    auto& hidden = b.Ui("Hidden", canvas, engine::scene::UiRect::Stretch());
    b.AddCanvasGroup(hidden, 0);
    b.AddText(hidden, "Gone", engine::scene::UiRect::At({0, 600}, {400, 100}), "Gone", 50);
    b.AddText(canvas, "Under", engine::scene::UiRect::At({0, -700}, {400, 100}), "Under", 50);
    // Added after "Under" around the same centre, and larger (500×200 over 400×100), so it hides
    // that text completely.
    b.AddImage(canvas, "Panel", engine::scene::UiRect::At({0, -700}, {500, 200}));
  });
  std::istringstream lines(DescribeLabels(*bed.Scenes().ActiveScene()));
  std::string screen, play, two, more;
  std::getline(lines, screen);
  std::getline(lines, play);
  std::getline(lines, two);
  // Just the screen and two labels may appear: "Empty" has no characters, "Gone" sits in a group
  // of alpha 0 and "Under" is covered.
  EXPECT_FALSE(std::getline(lines, more)) << more;
  EXPECT_EQ(screen, "screen 1080 1920");

  std::istringstream fields(play);
  std::string kind, text;
  double alpha = 0, x = 0, y = 0, width = 0, height = 0;
  // `>>` stops at a blank, which is enough here because the label is a single word.
  fields >> kind >> alpha >> x >> y >> width >> height >> text;
  EXPECT_EQ(kind, "label");
  EXPECT_EQ(alpha, 1);
  EXPECT_EQ(text, "Play");
  // Centred in its rectangle (340..740 × 910..1010) and smaller than it.
  EXPECT_GT(x, 340);
  EXPECT_LT(x + width, 740);
  EXPECT_GT(y, 910);
  EXPECT_LT(y + height, 1010);
  // 540 is the middle of the 1080 wide screen; the 10 leaves room for ink that isn't quite
  // symmetrical.
  EXPECT_NEAR(x + width / 2, 540, 10);
  // The 0.50 comes from the group above the text, not the text itself. Its line break is written
  // as a backslash and an 'n', which keeps each label on one line.
  EXPECT_TRUE(two.starts_with("label 0.50 ")) << two;
  EXPECT_TRUE(two.ends_with(" a\\nb")) << two;
}

TEST(DescribeLayout, NamesEachDrawnRectangleWithItsParentAndKind) {
  engine::testing::TestBed bed;
  bed.Load([](engine::scene::SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Main").GetGameObject();
    auto& card = b.Ui("Card", canvas, engine::scene::UiRect::At({0, 0}, {800, 600}));
    b.AddImage(card, "Face", engine::scene::UiRect::Stretch());
    auto& play = b.AddButton(card, "Play", engine::scene::UiRect::At({0, -200}, {400, 100}));
    b.AddText(play.GetGameObject(), "Label", engine::scene::UiRect::Stretch(), "Play", 50);
    auto& hidden = b.Ui("Hidden", card, engine::scene::UiRect::Stretch());
    // Switching off the parent must remove "Gone" too, though that text is itself still active.
    hidden.SetActive(false);
    b.AddText(hidden, "Gone", engine::scene::UiRect::Stretch(), "Gone", 50);
  });
  std::istringstream lines(DescribeLayout(*bed.Scenes().ActiveScene()));
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // Two heading lines and five rectangles. It has to be an ASSERT, since the lines below index
  // into `got`.
  ASSERT_EQ(got.size(), 7u) << ::testing::PrintToString(got);
  EXPECT_EQ(got[0], "screen 1080 1920");
  EXPECT_EQ(got[1], "safe 0 0 1080 1920");
  // The canvas and the card are not drawn: they stand as groups, before what they hold.
  EXPECT_EQ(got[2], "rect 0 -1 group 0.00 0 0 1080 1920 0 0 0 0 Main");
  // After "rect" come the entry's own number and its parent's, -1 for none. The card is centred at
  // 540, 960, so its corner is 540 - 400 = 140 and 960 - 300 = 660.
  EXPECT_EQ(got[3], "rect 1 0 group 0.00 140 660 800 600 0 0 0 0 Main/Card");
  EXPECT_EQ(got[4], "rect 2 1 image 1.00 140 660 800 600 0 0 0 0 Main/Card/Face");
  // Heights count upwards from the bottom: the centre is 960 - 200 = 760, less half of 100 gives
  // 710. The parent is 1, the card, not the image listed just before.
  EXPECT_EQ(got[5], "rect 3 1 button 1.00 340 710 400 100 0 0 0 0 Main/Card/Play");
  // Only the start and end of this line are compared; the four numbers between them are left open.
  EXPECT_TRUE(got[6].starts_with("rect 4 3 text 1.00 340 710 400 100 ")) << got[6];
  EXPECT_TRUE(got[6].ends_with(" Main/Card/Play/Label")) << got[6];
}

TEST(DescribeLayout, ATextALongListsEdgeCutsIsJudgedByTheInkThatShows) {
  engine::testing::TestBed bed;
  bed.Load([](engine::scene::SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Main").GetGameObject();
    // Covers heights 860 to 1060. "Cut" spans 760 to 960, so the lower edge runs through its
    // middle; "Out" spans 460 to 660 and lies wholly below.
    auto& window = b.Ui("Viewport", canvas, engine::scene::UiRect::At({0, 0}, {800, 200}));
    window.AddComponent<engine::scene::RectMask2D>();
    // Half out of the viewport, below it; and one wholly out.
    b.AddText(window, "Cut", engine::scene::UiRect::At({0, -100}, {800, 200}), "Cut", 80);
    b.AddText(window, "Out", engine::scene::UiRect::At({0, -400}, {800, 200}), "Out", 80);
  });
  // Goes through the text and back, so the writer and the parser have to agree on the format.
  const LayoutCheck::Layout layout = LayoutCheck::ParseLayout(DescribeLayout(*bed.Scenes().ActiveScene()));
  const LayoutCheck::Drawn* cut = nullptr;
  for (const LayoutCheck::Drawn& d : layout.drawn) {
    // Points into `layout`, which lives to the end of the test. The loop goes on after a match so
    // that each entry is checked against "Out".
    if (d.Name() == "Cut") cut = &d;
    EXPECT_NE(d.Name(), "Out") << "nothing of it shows";
  }
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->box.y, 860) << "the box ends at the viewport's foot";
  // Some ink must be left, or the next check would say nothing about a text that shows.
  EXPECT_GT(cut->ink.height, 0);
  EXPECT_GE(cut->ink.y, cut->box.y) << "nor does the ink go past it";
  // Being cut by the mask must not by itself count as a fault.
  EXPECT_EQ(LayoutCheck::Faults(layout), std::vector<std::string>{});
}

}  // namespace
}  // namespace Boot
