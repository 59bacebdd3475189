// The program in a window under a real X server (Xvfb), on the game's own
// scenes: the mouse moved and dragged with xdotool reaches the scene as
// pointer events, a click answers the first launch's consent popup and the
// game goes on into level 1, and closing the window the way a window manager
// does ends the program cleanly with its saves and preferences kept. A player's
// road through level 1 with the mouse, swipe by swipe, is played from the
// board's own description (--dump-board), with a screenshot of every screen
// in the build folder and the drawn colours sampled.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;

TEST_F(WindowTest, TheMouseReachesTheGameAndClosingEndsCleanlyWithTheSavesKept) {
  const fs::path output = folder_ / "velmora.log";
  const fs::path data = folder_ / "data";
  // A device in one of the game's languages: otherwise the first launch opens the home
  // screen for the language tutorial instead of level 1.
  app_ = Spawn({program_.string(), "--data-dir", data.string(), "--log-input"},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()}, output);
  ASSERT_GT(app_, 0);
  const std::string found = Xdotool("search --sync --onlyvisible --name '^Velmora$'");
  const unsigned long window = std::strtoul(found.c_str(), nullptr, 10);
  ASSERT_NE(window, 0u) << found << Read(output);

  // The window is 540 × 960 showing the 1080 × 1920 design: window points
  // are half the scene's, and the scene counts up from the bottom.
  const std::string w = std::to_string(window);
  Xdotool("mousemove --window " + w + " 270 480 sleep 0.3 mousedown 1 sleep 0.3 mousemove --window " + w +
          " 285 540 sleep 0.3 mousemove --window " + w + " 300 600 sleep 0.3 mouseup 1");
  EXPECT_TRUE(WaitFor([&] { return Read(output).find("pointer up") != std::string::npos; }, 10s)) << Read(output);
  const std::string log = Read(output);
  EXPECT_NE(log.find("velmora: input pointer down 540 960"), std::string::npos) << log;
  EXPECT_NE(log.find("velmora: input pointer move 600 720"), std::string::npos) << log;
  EXPECT_NE(log.find("velmora: input pointer up 600 720"), std::string::npos) << log;

  // The consent popup's accept button sits 350 design points below the
  // centre; the popup opens once the start-up chain reaches it, so the click
  // is repeated until the game has left the loading menu for the level.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Read(output).find("To InGameMenu, state Done") != std::string::npos) return true;
        Xdotool("mousemove --window " + w + " 270 655 click 1");
        return false;
      },
      60s))
      << Read(output);
  ASSERT_TRUE(WaitFor([&] { return Read(output).find("EnterLevel grid: 1 ") != std::string::npos; }, 30s))
      << Read(output);

  ASSERT_TRUE(CloseWindow(display_, window));
  const int exit = WaitExit(app_, 20s);
  app_ = -1;
  EXPECT_EQ(exit, 0) << Read(output);
  EXPECT_NE(Read(output).find("closed cleanly; scene 1; menu From LoadingMenu To InGameMenu, state Done"),
            std::string::npos)
      << Read(output);

  // What the closed run kept: the consent (no popup again) and the first launch (the home screen next).
  const fs::path again = folder_ / "again.log";
  app_ = Spawn({program_.string(), "--headless", "--frames", "600", "--data-dir", data.string()}, {}, again);
  ASSERT_GT(app_, 0);
  EXPECT_EQ(WaitExit(app_, 60s), 0) << Read(again);
  app_ = -1;
  EXPECT_EQ(Read(again).find("consent popup"), std::string::npos) << Read(again);
  EXPECT_NE(Read(again).find("To SplashMenu, state Done"), std::string::npos) << Read(again);
}

/// Distinct colours among a grid of samples of a PNG (0 when it cannot be read).
int DistinctColours(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return 0;
  std::vector<uint32_t> seen;
  for (int y = 0; y < rgba->h; y += 8) {
    for (int x = 0; x < rgba->w; x += 8) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
      if (std::find(seen.begin(), seen.end(), pixel) == seen.end()) seen.push_back(pixel);
    }
  }
  SDL_FreeSurface(rgba);
  return static_cast<int>(seen.size());
}

/// The palette's colours the samples look for (docs/look.md).
constexpr uint32_t kPrimary = 0xF5A623, kSuccess = 0x3FAE6A, kHidden = 0x5B6F8F;

int WordsLeft(const std::string& description) {
  const auto left = Lines(description, "left");
  return left.empty() || left[0].size() < 2 ? -1 : std::stoi(left[0][1]);
}

/// No letter falls or slides and no found word is still being taken away.
bool Settled(const std::string& description) {
  const auto left = Lines(description, "left");
  return !left.empty() && left[0].size() == 10 && left[0][5] == "0" && left[0][9] == "0";
}

class RoadTest : public WindowRoad {
 protected:
  std::string Board() const { return Read(folder_ / "board.txt"); }
};

TEST_F(RoadTest, Level1PlayedWithTheMouseGoesThroughTheEndOfLevelMenuToLevel2) {
  app_ = Spawn({program_.string(), "--log-input", "--data-dir", (folder_ / "data").string(), "--dump-board",
                (folder_ / "board.txt").string()},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", ChildAsanOptions()}, folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  const std::string found = Xdotool("search --sync --onlyvisible --name '^Velmora$'");
  window_ = std::to_string(std::strtoul(found.c_str(), nullptr, 10));
  ASSERT_NE(window_, "0") << found << Log();

  // The consent popup: its accept button is drawn in the primary colour where it is clicked.
  const WindowPoint accept = ToWindow(540, 960 - 350);
  ASSERT_TRUE(WaitFor([&] { return Near(WindowPicture(display_, std::stoul(window_)).At(accept.x, accept.y - 20), kPrimary, 40); },
                      30s))
      << Hex(WindowPicture(display_, std::stoul(window_)).At(accept.x, accept.y - 20)) << Log();
  Shot("1-consent");
  // A first run goes into level 1; one that lands on the home screen is taken there with Play.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Has("To InGameMenu, state Done")) return true;
        if (Has("To SplashMenu, state Done")) {
          std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen
          Shot("2-home");
          Click(ToWindow(540, 960 + 480));  // the language tutorial's OK, when it shows
          std::this_thread::sleep_for(500ms);
          Click(ToWindow(540, 960 - 500));  // Play
          return WaitFor([&] { return Has("To InGameMenu, state Done"); }, 10s);
        }
        Click(accept);
        return false;
      },
      60s))
      << Log();

  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 1\n", 0) == 0 && !Lines(Board(), "word").empty(); }, 30s))
      << Board() << Log();
  Shot("3-level-1");

  // The found-words display shows the letters still to find in the hidden colour.
  {
    const auto hidden = Lines(Board(), "hidden");
    ASSERT_FALSE(hidden.empty()) << Board();
    const WindowPoint corner = ToWindow(std::stod(hidden[0][1]) - 0.7 * std::stod(hidden[0][3]),
                                        std::stod(hidden[0][2]) - 0.7 * std::stod(hidden[0][3]));
    // The display may still be fading in on a busy machine: the colour is waited for.
    uint32_t seen = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
          seen = WindowPicture(display_, std::stoul(window_)).At(corner.x, corner.y);
          return Near(seen, kHidden, 40);
        },
        10s))
        << Hex(seen) << " at " << corner.x << "," << corner.y << "\n" << Board();
  }

  // Each word in turn, the tutorial's first: a swipe that does not take (a
  // tile still landing) is repeated. While the first swipe is held, its first
  // tile shows the selected colour.
  bool sampled = false, markSampled = false;
  for (int swipes = 0; swipes < 12 && WordsLeft(Board()) != 0; ++swipes) {
    // A player swipes once the letters have landed: the same place twice in a row.
    std::vector<std::string> word;
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::string board = Board();
          const auto before = Lines(board, "word");
          std::this_thread::sleep_for(300ms);
          const std::string later = Board();
          const auto after = Lines(later, "word");
          if (!Settled(board) || !Settled(later) || before.empty() || after.empty() || before.front() != after.front()) {
            return false;
          }
          word = after.front();
          return true;
        },
        10s))
        << Board();
    ASSERT_EQ(word.size(), 7u) << Board();
    const double x = std::stod(word[2]), y = std::stod(word[3]), half = std::stod(word[6]);
    Press(ToWindow(x, y), ToWindow(std::stod(word[4]), std::stod(word[5])));
    if (!sampled) {
      std::this_thread::sleep_for(400ms);  // the selection's punch
      const WindowPoint corner = ToWindow(x - 0.65 * half, y - 0.65 * half);
      uint32_t seen = 0;
      EXPECT_TRUE(WaitFor(
          [&] {
            seen = Shot("4-swiping").At(corner.x, corner.y);
            return Near(seen, kPrimary, 40);
          },
          3s))
          << Hex(seen) << " at " << corner.x << "," << corner.y << "\n" << Board();
      sampled = true;
    }
    Xdotool("mouseup 1");
    WaitFor([&] { return Lines(Board(), "word").empty() || Lines(Board(), "word").front()[1] != word[1]; }, 4s);
    // The first word found: its completion mark grows over its row of the
    // found-words display, its background in the found colour above the word.
    if (!markSampled && WordsLeft(Board()) > 0) {
      std::vector<std::string> mark;
      EXPECT_TRUE(WaitFor(
          [&] {
            const auto marks = Lines(Board(), "mark");
            if (marks.empty() || marks[0].size() != 5) return false;
            mark = marks[0];
            return true;
          },
          5s))
          << Board();
      if (mark.size() == 5) {
        const WindowPoint top = ToWindow(std::stod(mark[2]), std::stod(mark[3]) + 0.75 * std::stod(mark[4]));
        uint32_t seen = 0;
        EXPECT_TRUE(WaitFor(
            [&] {
              seen = Shot("4-word-found").At(top.x, top.y);
              return Near(seen, kSuccess, 40);
            },
            3s))
            << Hex(seen) << " at " << top.x << "," << top.y << "\n" << Board();
      }
      markSampled = true;
    }
  }
  ASSERT_EQ(WordsLeft(Board()), 0) << Board();

  // The end-of-level menu: Next fades in over its countdown, in the found colour.
  ASSERT_TRUE(WaitFor([&] { return Has("To EndGameMenu, state Done"); }, 60s)) << Board() << Log();
  const WindowPoint next = ToWindow(540, 960 - 700);
  ASSERT_TRUE(WaitFor([&] { return Near(WindowPicture(display_, std::stoul(window_)).At(next.x - 120, next.y - 20), kSuccess, 40); },
                      15s))
      << Hex(WindowPicture(display_, std::stoul(window_)).At(next.x - 120, next.y - 20));
  Shot("5-end-of-level");
  Click(next);
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 2\n", 0) == 0 && !Lines(Board(), "word").empty(); }, 60s))
      << Board() << Log();
  ASSERT_TRUE(WaitFor([&] { return Log().rfind("To InGameMenu, state Done") > Log().find("To EndGameMenu, state Done"); },
                      10s))
      << Log();
  std::this_thread::sleep_for(2500ms);  // the letters rise in
  Shot("6-level-2");

  ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
  const int exit = WaitExit(app_, 20s);
  app_ = -1;
  EXPECT_EQ(exit, 0) << Log();
}

TEST_F(WindowTest, AScreenshotAfterTheLastFrameShowsTheGame) {
  const fs::path output = folder_ / "velmora.log";
  const fs::path shot = folder_ / "shot.png";
  app_ = Spawn({program_.string(), "--data-dir", (folder_ / "data").string(), "--frames", "240", "--screenshot",
                shot.string()},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", ChildAsanOptions()}, output);
  ASSERT_GT(app_, 0);
  EXPECT_EQ(WaitExit(app_, 60s), 0) << Read(output);
  app_ = -1;
  // The loading menu's bar, its text and the consent popup over the bars of the letterbox.
  EXPECT_GE(DistinctColours(shot), 3) << Read(output);
}

}  // namespace
