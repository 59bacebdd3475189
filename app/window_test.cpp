// The program in a window under a real X server (Xvfb), on the game's own
// scenes: the mouse moved and dragged with xdotool reaches the scene as
// pointer events, a click answers the first launch's consent popup and the
// game goes on into level 1, and closing the window the way a window manager
// does ends the program cleanly with its saves and preferences kept. A player's
// road through level 1 with the mouse, swipe by swipe, is played from the
// board's own description (--dump-board), then out of the level by the back
// key, into the level menu for a level picked there, through the pause menu
// and out of the game by the quit popup, with a screenshot of every screen
// in the build folder and the drawn colours sampled.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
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

class RoadTest : public WindowRoad {
 protected:
  /// How many points of a rectangle around a design point show `colour` (every 2 window points).
  static int Count(const WindowPicture& picture, double x, double y, double halfWidth, double halfHeight,
                   uint32_t colour, int tolerance) {
    int n = 0;
    const WindowPoint low = ToWindow(x - halfWidth, y + halfHeight), high = ToWindow(x + halfWidth, y - halfHeight);
    for (int py = low.y; py <= high.y; py += 2) {
      for (int px = low.x; px <= high.x; px += 2) n += Near(picture.At(px, py), colour, tolerance) ? 1 : 0;
    }
    return n;
  }
  /// Once the letters have risen in: every tile upright in its own cell, its four
  /// corners in the tile's colour; the tutorial's message clear of every tile, its word in its colour.
  void CheckTheBoardAtRest(const std::string& shot) {
    std::string board, fault;
    ASSERT_TRUE(WaitFor([&] { return Settled(board = Board()) && !Lines(board, "tile").empty(); }, 10s)) << board;
    // The rise-in and the fade-in take 2 s each after their delays, longer on a loaded machine.
    const bool atRest = WaitFor(
        [&] {
          board = Board();
          const WindowPicture picture = Shot(shot);
          fault = TilesOrMessageFault(picture, board);
          return fault.empty();
        },
        15s);
    EXPECT_TRUE(atRest) << fault << "\n" << board;
  }
  /// What is wrong with the tiles and the tutorial message of the picture; empty when nothing is.
  static std::string TilesOrMessageFault(const WindowPicture& picture, const std::string& board) {
    const auto tiles = Lines(board, "tile");
    for (const auto& tile : tiles) {
      const double x = std::stod(tile[2]), y = std::stod(tile[3]), half = std::stod(tile[4]);
      for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{1, 1}}) {
        const WindowPoint corner = ToWindow(x + dx * 0.8 * half, y + dy * 0.8 * half);
        if (!Near(picture.At(corner.x, corner.y), kTile, 40)) {
          return "tile " + tile[1] + " at " + tile[2] + "," + tile[3] + ": " + Hex(picture.At(corner.x, corner.y)) +
                 " at its corner " + std::to_string(corner.x) + "," + std::to_string(corner.y);
        }
      }
    }
    const auto message = Lines(board, "message");
    if (message.size() != 1) return "no tutorial message";
    const double left = std::stod(message[0][1]), bottom = std::stod(message[0][2]);
    const double right = std::stod(message[0][3]), top = std::stod(message[0][4]);
    for (const auto& tile : tiles) {
      const double x = std::stod(tile[2]), y = std::stod(tile[3]), half = std::stod(tile[4]);
      if (!(x + half <= left || x - half >= right || y + half <= bottom || y - half >= top)) {
        return "tile " + tile[1] + " over the message";
      }
    }
    const int blue = Count(picture, (left + right) / 2, (bottom + top) / 2, (right - left) / 2, (top - bottom) / 2,
                           kTutorialWord, 40);
    if (blue <= 10) {
      return "the word to swipe does not show in the message";
    }
    return {};
  }
  /// Level 1 is the tutorial, which takes no bonus word: on level 2, level words are swiped
  /// (one word at least is left) until a bonus word lies in a line; swiped, it counts toward a star and the
  /// bonus dial fills by one step. Its first-time prompt is closed with its got-it button.
  void FindABonusWordAndSeeTheDialMove() {
    std::vector<std::string> bonus;
    // A busy X server can drop a swipe, which leaves its word to swipe again: room for that.
    for (int swipes = 0; swipes < 12 && bonus.empty(); ++swipes) {
      std::string board;
      ASSERT_TRUE(WaitFor([&] { return Settled(board = Board()) && !Lines(board, "word").empty(); }, 10s)) << board;
      std::this_thread::sleep_for(300ms);
      board = Board();
      if (const auto found = Lines(board, "bonus"); !found.empty()) {
        bonus = found[0];
      } else if (WordsLeft(board) > 1) {
        const auto word = Lines(board, "word")[0];
        Swipe(ToWindow(std::stod(word[2]), std::stod(word[3])), ToWindow(std::stod(word[4]), std::stod(word[5])));
        WaitFor([&] { return Lines(Board(), "word").empty() || Lines(Board(), "word").front()[1] != word[1]; }, 4s);
      } else {
        break;
      }
    }
    ASSERT_EQ(bonus.size(), 7u) << "no bonus word in a line on level 2\n" << Board();
    const auto dial = Lines(Board(), "dial");
    ASSERT_EQ(dial.size(), 1u) << Board();
    EXPECT_EQ(dial[0][1], "0.000") << Board();
    const double dx = std::stod(dial[0][2]), dy = std::stod(dial[0][3]), dhalf = std::stod(dial[0][4]);
    const int before = Count(Shot("7-before-bonus"), dx, dy, dhalf, dhalf, kGold, 25);
    // The word's dots land on the dial, which fills to 1 of the 5 words of a star. A heavily loaded
    // X server can drop the drag's motion, so the player swipes again, as a player would.
    const auto dialFilled = [&] { const auto d = Lines(Board(), "dial"); return !d.empty() && d[0][1] == "0.200"; };
    bool filled = false;
    for (int attempt = 0; attempt < 3 && !filled; ++attempt) {
      WaitFor([&] { return Settled(Board()); }, 5s);
      Swipe(ToWindow(std::stod(bonus[2]), std::stod(bonus[3])), ToWindow(std::stod(bonus[4]), std::stod(bonus[5])));
      filled = WaitFor(dialFilled, 5s);
    }
    EXPECT_TRUE(filled) << Board();
    std::this_thread::sleep_for(300ms);
    int after = 0;
    EXPECT_TRUE(WaitFor(
        [&] { return (after = Count(Shot("6b-bonus-word"), dx, dy, dhalf, dhalf, kGold, 25)) > before + 20; }, 3s))
        << before << " -> " << after;
    // The prompt opens in the tip box at the bottom, its got-it above the card: below it, the button would
    // cover the hint buttons the prompt leaves usable. Got it closes it.
    std::vector<std::string> gotIt, message;
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::string board = Board();
          const auto buttons = Lines(board, "gotit"), messages = Lines(board, "message");
          // A line read while the game rewrites the file may be short: only whole ones count.
          if (buttons.size() != 1 || messages.size() != 1 || buttons[0].size() < 5 || messages[0].size() < 5) return false;
          gotIt = buttons[0], message = messages[0];
          return true;
        },
        10s))
        << Board();
    EXPECT_GE(std::stod(gotIt[2]), std::stod(message[4])) << "the got-it under the card, over the bottom row";
    const WindowPoint press = ToWindow((std::stod(gotIt[1]) + std::stod(gotIt[3])) / 2,
                                       (std::stod(gotIt[2]) + std::stod(gotIt[4])) / 2);
    EXPECT_TRUE(WaitFor(
        [&] {
          if (Lines(Board(), "message").empty()) return true;
          Click(press);
          return WaitFor([&] { return Lines(Board(), "message").empty(); }, 1500ms);
        },
        15s))
        << Board();
  }
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  /// The back key (Escape), pressed in the window.
  void Back() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  /// Clicks until the game starts its way to `menu`, as a busy X server may drop a click; a click that
  /// registered is never repeated, so a second one cannot land on the next screen.
  bool ClickUntilLeavingFor(WindowPoint point, size_t since, const std::string& menu) {
    const auto leaving = [&] { return Log().find("To " + menu + ", state", since) != std::string::npos; };
    return WaitFor(
        [&] {
          if (leaving()) return true;
          Click(point);
          return WaitFor(leaving, 3s);
        },
        20s);
  }
  /// The back key, pressed until the level is left for the home screen (the
  /// board takes no action while a word is taken away or a tip shows).
  void LeaveLevelByTheBackKey(const std::string& shot);
  /// From the home screen: Levels, the third level of the list played, the
  /// pause menu and its back key, the home screen again, the quit popup's Quit.
  void OpenLevelsPlayAndQuit();
  /// From the home screen: the options, whose music switch is flipped off
  /// and shows it; left by its back button, opened again still off, left by
  /// the back key.
  void SwitchMusicOffInTheOptions();

};

void RoadTest::LeaveLevelByTheBackKey(const std::string& shot) {
  const size_t since = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ReachedSince(since, "SplashMenu")) return true;
        Back();
        if (WaitFor([&] { return ReachedSince(since, "SplashMenu"); }, 1500ms)) return true;
        // Refused: a tip on the board holds it until the next word (a word taken away holds it only a moment),
        // or until its got-it button is tapped.
        if (!AnswerTipIfShown()) SwipeFirstWord();
        return false;
      },
      40s))
      << Log();
  std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen
  Shot(shot);
}

void RoadTest::SwitchMusicOffInTheOptions() {
  const WindowPoint burger = ToWindow(540 - 420, 960 + 820);
  // Left of the music switch's middle: its lit track while on, its knob while off.
  const WindowPoint musicSwitch = ToWindow(540 + 250, 960 + 600), lit = ToWindow(540 + 250 - 60, 960 + 600);
  // The options entry, the first of the burger menu's panel.
  const WindowPoint optionsEntry = ToWindow(380, 960 + 640);
  auto openOptions = [&] {
    const size_t since = Log().size();
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Log().find("Burger menu: Open\n", since) == std::string::npos) {
            Click(burger);
          } else if (Log().find("Burger menu: Closing", since) == std::string::npos) {
            Click(optionsEntry);
          }
          return WaitFor([&] { return ReachedSince(since, "OptionMenu"); }, 2s);
        },
        30s))
        << Log();
    std::this_thread::sleep_for(800ms);
  };
  openOptions();
  uint32_t seen = 0;
  EXPECT_TRUE(WaitFor([&] { return Near(seen = Now().At(lit.x, lit.y), kPrimary, 40); }, 5s))
      << "the music switch is not on at first: " << Hex(seen);
  Shot("7a-options");
  Click(musicSwitch);
  EXPECT_TRUE(WaitFor([&] { return Near(seen = Now().At(lit.x, lit.y), kPaper, 30); }, 5s))
      << "the music switch does not show off: " << Hex(seen);
  Shot("7b-options-music-off");
  size_t since = Log().size();
  Click(ToWindow(540, 960 - 700));
  ASSERT_TRUE(WaitFor([&] { return ReachedSince(since, "SplashMenu"); }, 15s)) << Log();
  std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen

  openOptions();
  EXPECT_TRUE(WaitFor([&] { return Near(seen = Now().At(lit.x, lit.y), kPaper, 30); }, 5s))
      << "the music switch forgot it was off: " << Hex(seen);
  since = Log().size();
  Back();
  ASSERT_TRUE(WaitFor([&] { return ReachedSince(since, "SplashMenu"); }, 15s)) << Log();
  std::this_thread::sleep_for(3s);
}

void RoadTest::OpenLevelsPlayAndQuit() {
  const WindowPicture backdrop = Now();  // the home screen's, at its left edge
  // Levels: the header of the current category over its levels, two to a row.
  size_t since = Log().size();
  ASSERT_TRUE(ClickUntilLeavingFor(ToWindow(540, 960 - 200), since, "LevelMenu")) << Log();
  ASSERT_TRUE(WaitFor([&] { return ReachedSince(since, "LevelMenu"); }, 15s)) << Log();
  const WindowPoint firstLevel = ToWindow(540 - 230, 960 + 520 - 90);
  const WindowPoint header = ToWindow(540, 960 + 680 + 60);
  uint32_t seenLevel = 0, seenHeader = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        const WindowPicture now = Now();
        seenLevel = now.At(firstLevel.x - 80, firstLevel.y + 20);
        seenHeader = now.At(header.x - 300, header.y);
        return !Near(seenLevel, seenHeader, 20) && !Near(seenLevel, 0, 10);
      },
      10s))
      << "the first level's face " << Hex(seenLevel) << ", the header " << Hex(seenHeader);
  Shot("8-level-menu");

  // Level 3, the first not played yet (level 1 would show its tutorial again, which holds the way out).
  since = Log().size();
  ASSERT_TRUE(ClickUntilLeavingFor({firstLevel.x, firstLevel.y + 90}, since, "InGameMenu")) << Log();  // a row is 180 design points
  ASSERT_TRUE(WaitFor([&] { return ReachedSince(since, "InGameMenu"); }, 15s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return Board().rfind("level 3\n", 0) == 0 && !Lines(Board(), "word").empty(); }, 60s))
      << Board() << Log();
  std::this_thread::sleep_for(2500ms);  // the letters rise in
  Shot("9-level-picked");

  // The pause menu: a screen of its own over the game's backdrop, with no
  // piece of the board around its card, and its buttons inside the card; the
  // back key resumes.
  since = Log().size();
  Click(ToWindow(540 - 420, 960 + 860));
  ASSERT_TRUE(WaitFor([&] { return ReachedSince(since, "PauseMenu"); }, 15s)) << Log();
  std::this_thread::sleep_for(800ms);
  const WindowPicture paused = Shot("10-pause");
  for (const WindowPoint& p : {WindowPoint{270, 150}, WindowPoint{20, 480}, WindowPoint{270, 820}}) {
    EXPECT_TRUE(Near(paused.At(p.x, p.y), backdrop.At(20, p.y), 12))
        << "the backdrop at " << p.x << "," << p.y << ": " << Hex(paused.At(p.x, p.y)) << ", the home screen's "
        << Hex(backdrop.At(20, p.y));
  }
  const WindowPoint restart = ToWindow(540, 960 - 150), underRestart = ToWindow(540, 960 - 250);
  EXPECT_TRUE(Near(paused.At(restart.x, restart.y), kSecondary, 40)) << "restart: " << Hex(paused.At(restart.x, restart.y));
  EXPECT_TRUE(Near(paused.At(underRestart.x, underRestart.y), kPanel, 20))
      << "the card under restart: " << Hex(paused.At(underRestart.x, underRestart.y));
  since = Log().size();
  Back();
  ASSERT_TRUE(WaitFor([&] { return ReachedSince(since, "InGameMenu"); }, 15s)) << Log();
  std::this_thread::sleep_for(1s);

  LeaveLevelByTheBackKey("11-home-again");

  // The back key on the home screen asks to quit; Quit leaves the game with its saves kept.
  const WindowPoint quit = ToWindow(540 + 190, 960 - 200);
  Back();
  ASSERT_TRUE(WaitFor([&] { return Near(Now().At(quit.x, quit.y - 20), kPrimary, 40); }, 15s))
      << Hex(Now().At(quit.x, quit.y - 20)) << Log();
  std::this_thread::sleep_for(600ms);  // the popup's fade in
  Shot("12-quit-popup");
  Click(quit);
  const int exit = WaitExit(app_, 20s);
  app_ = -1;
  EXPECT_EQ(exit, 0) << Log();
  EXPECT_TRUE(fs::exists(folder_ / "data" / "userSaveData-en_US.json")) << Log();
}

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
  // The header's counters, at its right: a star before the level's stars and a coin before the balance,
  // each number on a dark pill (no gold badge to take the stars for coins).
  {
    const WindowPicture header(display_, std::stoul(window_));
    EXPECT_GT(Count(header, 540 + 335, 960 + 580, 22, 22, kGold, 40), 10) << "the star";
    EXPECT_GT(Count(header, 540 + 335, 960 + 498, 22, 22, kGold, 40), 10) << "the coin";
    const WindowPoint pill = ToWindow(540 + 480, 960 + 580 + 25);
    EXPECT_FALSE(Near(header.At(pill.x, pill.y), kGold, 40)) << Hex(header.At(pill.x, pill.y));
  }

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
  CheckTheBoardAtRest("3-level-1-at-rest");

  // A swipe that is no word (the tutorial word's first two letters): its tiles flash the alert colour.
  {
    const auto word = Lines(Board(), "word");
    ASSERT_FALSE(word.empty()) << Board();
    const double x = std::stod(word[0][2]), y = std::stod(word[0][3]), half = std::stod(word[0][6]);
    const double steps = static_cast<double>(word[0][1].size() - 1);
    const double x2 = x + (std::stod(word[0][4]) - x) / steps, y2 = y + (std::stod(word[0][5]) - y) / steps;
    Press(ToWindow(x, y), ToWindow(x2, y2));
    Xdotool("mouseup 1");
    int flashed = 0;
    EXPECT_TRUE(WaitFor(
        [&] { return (flashed = Count(Shot("4-wrong-word"), x, y, 0.8 * half, 0.8 * half, kAlert, 40)) > 20; }, 3s))
        << flashed << "\n" << Board();
    std::this_thread::sleep_for(1s);  // the flash and the shakes end
  }

  // Each word in turn, the tutorial's first: a swipe that does not take (a
  // tile still landing) is repeated. While the first swipe is held, its first
  // tile shows the selected colour.
  bool sampled = false, markSampled = false;
  // Room for drags a loaded X server drops: each lost one is swiped again.
  for (int swipes = 0; swipes < 24 && WordsLeft(Board()) != 0; ++swipes) {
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
    // Held on the last cell before the release, and the description read once per check (the game rewrites it).
    Xdotool("sleep 0.25 mouseup 1");
    WaitFor(
        [&] {
          const auto now = Lines(Board(), "word");
          return now.empty() || now.front()[1] != word[1];
        },
        4s);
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
        // Sampled in the margin before the word's first letter, which no glyph reaches whatever the word.
        const double half = std::stod(mark[4]);
        const double left = std::stod(mark[2]) - half * static_cast<double>(mark[1].size());
        const WindowPoint top = ToWindow(left + 0.35 * half, std::stod(mark[3]));
        uint32_t seen = 0;
        EXPECT_TRUE(WaitFor(
            [&] {
              seen = Shot("4-word-found").At(top.x, top.y);
              return Near(seen, kSuccess, 40);
            },
            10s))  // the mark fades in as it grows, slowly on a loaded machine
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
  FindABonusWordAndSeeTheDialMove();

  LeaveLevelByTheBackKey("7-home");
  SwitchMusicOffInTheOptions();
  OpenLevelsPlayAndQuit();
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
