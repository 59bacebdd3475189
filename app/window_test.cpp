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
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// Starts a program with extra environment entries, its output to `output`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStrings(env);
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The exit status, or -1 when the process has not ended within the wait.
int WaitExit(pid_t pid, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

/// Asks a window to close as a window manager does (WM_DELETE_WINDOW).
bool CloseWindow(const std::string& display, unsigned long window) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const int sent = XSendEvent(x, window, False, NoEventMask, &event);
  XFlush(x);
  XCloseDisplay(x);
  return sent != 0;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is missing beside Xvfb (scripts/setup installs both)";
    program_ = VELMORA_PROGRAM;
    ASSERT_TRUE(fs::exists(program_)) << program_;
    folder_ = fs::temp_directory_path() / ("velmora-window-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    // A display number no other server holds: a server killed earlier can leave its lock
    // and socket behind, and parallel runs may pick the same number; a server that
    // exits at once lost the race, so the next number is tried.
    for (int attempt = 0; attempt < 40 && xvfb_ <= 0; ++attempt) {
      const int number = 90 + (getpid() + attempt * 7) % 400;
      const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock") || fs::exists(socket)) continue;
      display_ = ":" + std::to_string(number);
      const pid_t server =
          Spawn({"Xvfb", display_, "-screen", "0", "800x1100x24", "-nolisten", "tcp"}, {}, folder_ / "xvfb.log");
      ASSERT_GT(server, 0);
      bool exited = false;
      const auto gone = [&] {
        int status = 0;
        if (!exited && waitpid(server, &status, WNOHANG) == server) exited = true;
        return exited;
      };
      WaitFor([&] { return fs::exists(socket) || gone(); }, 10s);
      if (!gone() && fs::exists(socket)) {
        xvfb_ = server;
      } else if (!exited) {
        kill(server, SIGTERM);
        WaitExit(server, 5s);
      }
    }
    ASSERT_GT(xvfb_, 0) << "no X display could be started: " << Read(folder_ / "xvfb.log");
  }
  void TearDown() override {
    if (app_ > 0 && WaitExit(app_, 0ms) == -1) {
      kill(app_, SIGKILL);
      WaitExit(app_, 5s);
    }
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      WaitExit(xvfb_, 5s);
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  /// Runs xdotool on the display; its output.
  std::string Xdotool(const std::string& arguments) {
    const std::string command = "DISPLAY=" + display_ + " timeout 20 xdotool " + arguments + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  }

  fs::path program_;
  fs::path folder_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t app_ = -1;
};

/// Under the sanitizers the window's run keeps its checks but not the leak
/// report: SDL's X11 start-up leaves a few hundred bytes in system libraries
/// whose stacks cannot be named (no frame pointers), so no suppression can
/// match them. The render layer's own tests run with leak checks.
std::string ChildAsanOptions() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0";
}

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

/// What the window shows now, read back from the X server.
class WindowPicture {
 public:
  WindowPicture(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x, window, &attributes)) {
      if (XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
        width_ = attributes.width;
        height_ = attributes.height;
        pixels_.resize(static_cast<size_t>(width_ * height_));
        for (int y = 0; y < height_; ++y)
          for (int i = 0; i < width_; ++i) pixels_[static_cast<size_t>(y * width_ + i)] = XGetPixel(image, i, y) & 0xFFFFFF;
        XDestroyImage(image);
      }
    }
    XCloseDisplay(x);
  }
  bool Empty() const { return pixels_.empty(); }
  /// 0xRRGGBB at a window point (0 outside).
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return static_cast<uint32_t>(pixels_[static_cast<size_t>(y * width_ + x)]);
  }
  bool Save(const fs::path& file) const {
    if (Empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    for (int y = 0; y < height_; ++y)
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, &Row(y)[0], static_cast<size_t>(width_) * 4);
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
  }

 private:
  std::vector<uint32_t> Row(int y) const {
    std::vector<uint32_t> row(static_cast<size_t>(width_));
    for (int i = 0; i < width_; ++i) row[static_cast<size_t>(i)] = At(i, y);
    return row;
  }
  int width_ = 0, height_ = 0;
  std::vector<unsigned long> pixels_;
};

/// Within `tolerance` on each channel.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

std::string Hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", rgb);
  return text;
}

/// The palette's colours the samples look for (docs/look.md).
constexpr uint32_t kPrimary = 0xF5A623, kSuccess = 0x3FAE6A, kHidden = 0x5B6F8F, kTile = 0xF3E6C8, kAlert = 0xE5484D,
                   kGold = 0xF2C94C, kSecondary = 0x3D7BD9, kPanel = 0xF7F1E3;
/// The colour the tutorial messages give the word to swipe.
constexpr uint32_t kTutorialWord = 0x519EFB;

/// One line of the board's description, split at spaces.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; in >> field;) out.push_back(field);
  return out;
}

/// The lines of the description that start with `kind`.
std::vector<std::vector<std::string>> Lines(const std::string& description, const std::string& kind) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(description);
  for (std::string line; std::getline(in, line);) {
    auto fields = Fields(line);
    if (!fields.empty() && fields[0] == kind) out.push_back(std::move(fields));
  }
  return out;
}

int WordsLeft(const std::string& description) {
  const auto left = Lines(description, "left");
  return left.empty() || left[0].size() < 2 ? -1 : std::stoi(left[0][1]);
}

/// No letter falls or slides and no found word is still being taken away.
bool Settled(const std::string& description) {
  const auto left = Lines(description, "left");
  return !left.empty() && left[0].size() == 10 && left[0][5] == "0" && left[0][9] == "0";
}

/// A design point (bottom-left origin, 1080 × 1920) in the 540 × 960 window.
struct WindowPoint {
  int x, y;
};
WindowPoint ToWindow(double x, double y) { return {static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2)}; }

class RoadTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    // Under ctest the working folder is the source tree: the pictures go to the build folder.
    const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR");
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    screens_ = dir ? fs::path(dir) : (build ? fs::path(build) : fs::current_path()) / "window_screens";
    fs::create_directories(screens_);
  }
  std::string Log() const { return Read(folder_ / "velmora.log"); }
  std::string Board() const { return Read(folder_ / "board.txt"); }
  bool Has(const std::string& text) const { return Log().find(text) != std::string::npos; }
  void Click(WindowPoint p) { Xdotool(Move(p) + " click 1"); }
  std::string Move(WindowPoint p) const {
    return "mousemove --window " + window_ + " " + std::to_string(p.x) + " " + std::to_string(p.y);
  }
  /// Presses on the first cell and moves along the line to the last, still pressed.
  void Press(WindowPoint from, WindowPoint to) {
    std::string steps = Move(from) + " sleep 0.1 mousedown 1";
    for (int i = 1; i <= 4; ++i) {
      steps += " sleep 0.05 " + Move({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
    }
    Xdotool(steps);
  }
  WindowPicture Shot(const std::string& name) {
    WindowPicture picture(display_, std::stoul(window_));
    EXPECT_TRUE(picture.Save(screens_ / (name + ".png"))) << name;
    return picture;
  }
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
  /// bonus dial fills by one step. Its first-time prompt is closed with its OK.
  void FindABonusWordAndSeeTheDialMove() {
    std::vector<std::string> bonus;
    for (int swipes = 0; swipes < 6 && bonus.empty(); ++swipes) {
      std::string board;
      ASSERT_TRUE(WaitFor([&] { return Settled(board = Board()) && !Lines(board, "word").empty(); }, 10s)) << board;
      std::this_thread::sleep_for(300ms);
      board = Board();
      if (const auto found = Lines(board, "bonus"); !found.empty()) {
        bonus = found[0];
      } else if (WordsLeft(board) > 1) {
        const auto word = Lines(board, "word")[0];
        Press(ToWindow(std::stod(word[2]), std::stod(word[3])), ToWindow(std::stod(word[4]), std::stod(word[5])));
        Xdotool("mouseup 1");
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
    Press(ToWindow(std::stod(bonus[2]), std::stod(bonus[3])), ToWindow(std::stod(bonus[4]), std::stod(bonus[5])));
    Xdotool("mouseup 1");
    // The word's dots land on the dial, which fills to 1 of the 5 words of a star.
    EXPECT_TRUE(WaitFor([&] { const auto d = Lines(Board(), "dial"); return !d.empty() && d[0][1] == "0.200"; }, 5s))
        << Board();
    std::this_thread::sleep_for(300ms);
    int after = 0;
    EXPECT_TRUE(WaitFor(
        [&] { return (after = Count(Shot("6b-bonus-word"), dx, dy, dhalf, dhalf, kGold, 25)) > before + 20; }, 3s))
        << before << " -> " << after;
    std::this_thread::sleep_for(500ms);  // the prompt opens
    Click(ToWindow(540 + 380, 960 - 620));
  }
  WindowPicture Now() const { return WindowPicture(display_, std::stoul(window_)); }
  /// The back key (Escape), pressed in the window.
  void Back() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  /// The menu state reached since the log was `since` characters long.
  bool ReachedSince(size_t since, const std::string& menu) const {
    return Log().find("To " + menu + ", state Done", since) != std::string::npos;
  }
  /// Swipes the first word the board describes, once its letters have landed.
  void SwipeFirstWord();
  /// The back key, pressed until the level is left for the home screen (the
  /// board takes no action while a word is taken away or a tip shows).
  void LeaveLevelByTheBackKey(const std::string& shot);
  /// From the home screen: Levels, the third level of the list played, the
  /// pause menu and its back key, the home screen again, the quit popup's Quit.
  void OpenLevelsPlayAndQuit();

  fs::path screens_;
  std::string window_;
};

void RoadTest::SwipeFirstWord() {
  std::vector<std::string> word;
  WaitFor(
      [&] {
        const std::string board = Board();
        const auto words = Lines(board, "word");
        if (!Settled(board) || words.empty() || words.front().size() != 7) return false;
        word = words.front();
        return true;
      },
      10s);
  if (word.empty()) return;
  Press(ToWindow(std::stod(word[2]), std::stod(word[3])), ToWindow(std::stod(word[4]), std::stod(word[5])));
  Xdotool("mouseup 1");
}

void RoadTest::LeaveLevelByTheBackKey(const std::string& shot) {
  const size_t since = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ReachedSince(since, "SplashMenu")) return true;
        Back();
        if (WaitFor([&] { return ReachedSince(since, "SplashMenu"); }, 1500ms)) return true;
        // Refused: a tip on the board holds it until the next word (a word taken away holds it only a moment).
        SwipeFirstWord();
        return false;
      },
      40s))
      << Log();
  std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen
  Shot(shot);
}

void RoadTest::OpenLevelsPlayAndQuit() {
  const WindowPicture backdrop = Now();  // the home screen's, at its left edge
  // Levels: the header of the current category over its levels, two to a row.
  size_t since = Log().size();
  Click(ToWindow(540, 960 - 200));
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
  Click({firstLevel.x, firstLevel.y + 90});  // a row is 180 design points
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
    EXPECT_GT(Count(header, 540 + 335, 960 + 872, 22, 22, kGold, 40), 10) << "the star";
    EXPECT_GT(Count(header, 540 + 335, 960 + 790, 22, 22, kGold, 40), 10) << "the coin";
    const WindowPoint pill = ToWindow(540 + 480, 960 + 872 + 25);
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
  FindABonusWordAndSeeTheDialMove();

  LeaveLevelByTheBackKey("7-home");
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
