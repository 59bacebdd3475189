#pragma once
/// For window tests of a game's program under a real X server (Xvfb): the
/// program started with its own environment and output, waits, the window
/// closed as a window manager does, and what the window shows read back from
/// the X server. A test target defines VELMORA_PROGRAM, the program's path.
/// The road fixture adds the mouse (xdotool) and screenshots in the build
/// folder's window_screens; the layout road adds the program's own layout
/// ("--dump-layout") checked at a window size (boot/program/layout_check.h).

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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/sqlite_preferences.h"
#include "boot/program/layout_check.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace WindowTesting {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// Starts a program with extra environment entries, its output to `output`.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& output) {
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

inline std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The exit status, or -1 when the process has not ended within the wait.
inline int WaitExit(pid_t pid, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

/// Asks a window to close as a window manager does (WM_DELETE_WINDOW).
inline bool CloseWindow(const std::string& display, unsigned long window) {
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
      // The lock names the server that holds the number: under load a parallel run's server can
      // win it after this one was spawned, and its socket must not be taken for this one's.
      const fs::path lock = "/tmp/.X" + std::to_string(number) + "-lock";
      const auto ours = [&] {
        std::ifstream in(lock);
        long holder = 0;
        return static_cast<bool>(in >> holder) && holder == server;
      };
      WaitFor([&] { return (fs::exists(socket) && ours()) || gone(); }, 10s);
      if (!gone() && fs::exists(socket) && ours()) {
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
inline std::string ChildAsanOptions() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0";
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
  int Width() const { return width_; }
  int Height() const { return height_; }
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
inline bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

inline std::string Hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", rgb);
  return text;
}

/// One line of the board's description, split at spaces.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; in >> field;) out.push_back(field);
  return out;
}

/// The lines of the description that start with `kind`.
inline std::vector<std::vector<std::string>> Lines(const std::string& description, const std::string& kind) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(description);
  for (std::string line; std::getline(in, line);) {
    auto fields = Fields(line);
    if (!fields.empty() && fields[0] == kind) out.push_back(std::move(fields));
  }
  return out;
}

/// The level words the board's description says are left; -1 without a board.
inline int WordsLeft(const std::string& description) {
  const auto left = Lines(description, "left");
  return left.empty() || left[0].size() < 2 ? -1 : std::stoi(left[0][1]);
}

/// No letter falls or slides and no found word is still being taken away.
inline bool Settled(const std::string& description) {
  const auto left = Lines(description, "left");
  return !left.empty() && left[0].size() == 10 && left[0][5] == "0" && left[0][9] == "0";
}

/// A design point (bottom-left origin, 1080 × 1920) in the 540 × 960 window.
/// The palette's colours the samples look for (docs/look.md).
inline constexpr uint32_t kPrimary = 0xF5A623, kSuccess = 0x3FAE6A, kHidden = 0x5B6F8F, kTile = 0xF3E6C8,
                          kAlert = 0xE5484D, kGold = 0xF2C94C, kSecondary = 0x3D7BD9, kPanel = 0xF7F1E3,
                          kPaper = 0xFFFFFF;
/// The colour the tutorial messages give the word to swipe.
inline constexpr uint32_t kTutorialWord = 0x519EFB;

struct WindowPoint {
  int x, y;
};
inline WindowPoint ToWindow(double x, double y) { return {static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2)}; }

/// A player's road through the program's screens with the mouse, a
/// screenshot of each in the build folder; the program's output is "velmora.log".
class WindowRoad : public WindowTest {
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
  /// A scene point (bottom-left origin) of the board's description in the window, whose scene is twice the
  /// window and `sceneHeight_` high.
  WindowPoint OnWindow(double x, double y) const {
    return {static_cast<int>(x / 2), static_cast<int>((sceneHeight_ - y) / 2)};
  }
  bool Has(const std::string& text) const { return Log().find(text) != std::string::npos; }
  /// Whether `line` was logged after the log had `since` characters.
  bool LoggedSince(size_t since, const std::string& line) const { return Log().find(line, since) != std::string::npos; }
  /// The menu state reached since the log was `since` characters long.
  bool ReachedSince(size_t since, const std::string& menu) const { return LoggedSince(since, "To " + menu + ", state Done"); }
  /// Does `act` until the log holds `line` after the first try (a busy X server may drop a click or a key).
  bool UntilLogged(const std::function<void()>& act, const std::string& line,
                   std::chrono::milliseconds wait = std::chrono::seconds(40)) {
    return UntilLoggedSince(Log().size(), act, line, wait);
  }
  /// The same, for a line logged after the log had `since` characters (the act's first try may already be behind).
  bool UntilLoggedSince(size_t since, const std::function<void()>& act, const std::string& line,
                        std::chrono::milliseconds wait = std::chrono::seconds(40)) {
    return WaitFor(
        [&] {
          if (LoggedSince(since, line)) return true;
          act();
          return WaitFor([&] { return LoggedSince(since, line); }, std::chrono::seconds(4));
        },
        wait);
  }
  /// Once the sandbox store's confirm sheet has asked (after the log had `since` characters), clicks the
  /// button of `answer` ("confirm", "cancel", "fail" or "pending") until the store logs the answer.
  bool AnswerSandbox(const std::string& answer, size_t since = 0) {
    if (!WaitFor([&] { return LoggedSince(since, "[SandboxStore] asks to confirm "); }, std::chrono::seconds(30))) return false;
    // The sheet's buttons (design points): Buy and Cancel above, Fail and Pending below.
    const double x = answer == "confirm" || answer == "fail" ? 290 : 790;
    const double y = answer == "confirm" || answer == "cancel" ? 370 : 210;
    return UntilLogged([&] { Click(ToWindow(x, y)); }, " answered " + answer, std::chrono::seconds(30));
  }
  /// A save of `count` levels won, each with three stars, in `data`.
  static void WriteLevelsWon(const fs::path& data, int count) {
    std::ofstream save(data / "userSaveData-en_US.json", std::ios::trunc);
    save << R"({"LastCompletedLevelId":"L)" << count << R"(","MaxLevelIndexCompleted":)" << count << R"(,"LevelSaveData":{)";
    for (int i = 1; i <= count; ++i) save << (i > 1 ? "," : "") << "\"L" << i << R"(":{"LevelStatus":4,"SaveData":100.0})";
    save << "}}";
  }
  /// The window's colour now at a design point.
  uint32_t At(double x, double y) const {
    const WindowPoint p = ToWindow(x, y);
    return WindowPicture(display_, std::stoul(window_)).At(p.x, p.y);
  }
  /// A popup card of the common frame (960 by 1500, centred) is up: its top left, beside its title.
  bool PopupCardShown() const { return Near(At(540 - 420, 960 + 700), kPanel, 20); }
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
  /// A swipe from one cell to another, held on the last cell for a while before the release: a slow frame (a
  /// sanitizer build on a busy machine) that saw the last move and the release together would judge the word
  /// before it reached its end.
  void Swipe(WindowPoint from, WindowPoint to) {
    Press(from, to);
    Xdotool("sleep 0.25 mouseup 1");
  }
  /// Clicks at a design point until `done`, as a busy X server may drop a click.
  bool ClickUntil(double x, double y, const std::function<bool()>& done, std::chrono::milliseconds wait) {
    return WaitFor(
        [&] {
          if (done()) return true;
          Click(ToWindow(x, y));
          return WaitFor(done, 1500ms);
        },
        wait);
  }
  /// A first launch headless, its save moved past the level of `index` (its unfinished level keeps
  /// nothing worth its save), then the program in the window at home.
  void LaunchAtHomePast(int index) {
    const fs::path data = folder_ / "data";
    LaunchHeadlessOnce(data);
    if (::testing::Test::HasFatalFailure()) return;
    std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
        << "{\"LastCompletedLevelId\":\"\",\"MaxLevelIndexCompleted\":" << index << ",\"LevelSaveData\":{}}";
    LaunchAtHome(data);
  }
  /// The shipped game's daily wheel, offered at home: its free spin taken, until its choices wait.
  bool TakeTheOfferedFreeSpin() {
    using namespace std::chrono_literals;
    if (!WaitFor([&] { return Has("[DailyReward] wheel WaitForFirstSpin"); }, 30s)) return false;
    std::this_thread::sleep_for(1s);  // the first-spin button's fade
    return ClickUntil(540, 960 - 450, [&] { return Has("[DailyReward] wheel WheelSpinning"); }, 30s) &&
           WaitFor([&] { return Has("[DailyReward] wheel WaitForCloseOrRewarded"); }, 30s);
  }
  /// The daily wheel offered at home at its first visit, taken as a player would: the free spin spun, the
  /// wheel closed, a timed discount it may grant collected, and the reminder question that follows answered.
  bool TakeTheFirstOfferedWheel() {
    using namespace std::chrono_literals;
    if (!TakeTheOfferedFreeSpin()) return false;
    std::this_thread::sleep_for(3s);  // the reward animation over the wheel
    if (!ClickUntil(540 + 390, 960 + 720, [&] { return Has("[DailyReward] asks to allow its reminder"); }, 30s)) return false;
    std::this_thread::sleep_for(1s);
    if (Has("\"rt\":4") && WaitFor([&] { return TimedDiscountShown(); }, 5s)) {
      if (!ClickUntil(540, 960 - 380, [&] { return !TimedDiscountShown(); }, 30s)) return false;
      std::this_thread::sleep_for(1s);
    }
    return AnswerReminderQuestion(30s);
  }
  /// The shipped game's timed discount popup's card, left of its description (it logs nothing when it opens or closes).
  bool TimedDiscountShown() {
    const WindowPoint p = ToWindow(540 - 400, 960 - 250);
    return Near(WindowPicture(display_, std::stoul(window_)).At(p.x, p.y), kPanel, 20);
  }
  /// The shipped game's question whether to remind the player of the daily wheel, which follows the
  /// wheel's first visit: answered yes, clicked again until its accept button has gone.
  bool AnswerReminderQuestion(std::chrono::milliseconds wait) {
    if (!WaitFor([&] { return Has("[DailyReward] asks to allow its reminder"); }, wait)) return false;
    const WindowPoint face = ToWindow(540 + 330, 960 - 200 + 40);
    auto shown = [&] { return Near(WindowPicture(display_, std::stoul(window_)).At(face.x, face.y), kPrimary, 40); };
    WaitFor(shown, std::chrono::seconds(5));
    return ClickUntil(540 + 190, 960 - 200, [&] { return !shown(); }, wait);
  }
  /// The board's description, as "--dump-board" writes it into the test's folder.
  std::string Board() const { return Read(folder_ / "board.txt"); }
  /// The daily wheel past its unlock level may be offered first: taken as a player would.
  void TakeTheWheelIfOffered() {
    if (!WaitFor([&] { return Has("[DailyReward] wheel WaitForFirstSpin"); }, std::chrono::seconds(6))) return;
    ASSERT_TRUE(TakeTheFirstOfferedWheel()) << Log();
  }
  /// Closes every tip the home screen shows at its first showing of a new button, until none has come for 4 s.
  void CloseTips() { ASSERT_TRUE(AnswerTipsUntilQuiet(std::chrono::seconds(4))) << Board(); }
  /// Swipes the first word the board describes, once its letters have landed; the word, or none.
  std::vector<std::string> SwipeFirstWord() {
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
    if (word.empty()) return word;
    Swipe(OnWindow(std::stod(word[2]), std::stod(word[3])), OnWindow(std::stod(word[4]), std::stod(word[5])));
    return word;
  }
  WindowPicture Shot(const std::string& name) {
    WindowPicture picture(display_, std::stoul(window_));
    EXPECT_TRUE(picture.Save(screens_ / (name + ".png"))) << name;
    return picture;
  }
  /// A first launch headless through consent into level 1 (its output in "first.log"), so that the next
  /// one opens at home.
  void LaunchHeadlessOnce(const fs::path& data) {
    app_ = Spawn({program_.string(), "--headless", "--frames", "900", "--data-dir", data.string()}, {},
                 folder_ / "first.log");
    ASSERT_GT(app_, 0);
    ASSERT_EQ(WaitExit(app_, 90s), 0) << Read(folder_ / "first.log");
    app_ = -1;
  }
  /// The program in the window on `data`, with `extra` arguments, until its window shows.
  void LaunchInTheWindow(const fs::path& data, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{program_.string(), "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    app_ = Spawn(args, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
                 folder_ / "velmora.log");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(FindWindow("Velmora")) << Log();
  }
  /// The program in the window on `data`, with `extra` arguments, until its home screen listens.
  void LaunchAtHome(const fs::path& data, const std::vector<std::string>& extra = {}) {
    LaunchInTheWindow(data, extra);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return Has("To SplashMenu, state Done"); }, 60s)) << Log();
    std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen
  }
  /// Clicks the consent popup's accept, again and again (a busy X server drops clicks), until
  /// the log holds `line`.
  bool AcceptConsentUntil(const std::string& line, std::chrono::milliseconds wait) {
    constexpr uint32_t kAccept = 0xF5A623;
    const WindowPoint accept = ToWindow(540, 960 - 350);
    return WaitFor(
        [&] {
          if (Has(line)) return true;
          if (Near(WindowPicture(display_, std::stoul(window_)).At(accept.x, accept.y - 20), kAccept, 40)) Click(accept);
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          return false;
        },
        wait);
  }
  /// Launches the program in English on the test's data folder, its board described, accepts the consent
  /// popup and waits until a level is on screen; false when a step fails (the log says which).
  bool LaunchIntoALevel() {
    app_ = Spawn({program_.string(), "--data-dir", (folder_ / "data").string(), "--dump-board",
                  (folder_ / "board.txt").string()},
                 {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
                 folder_ / "velmora.log");
    return app_ > 0 && FindWindow("Velmora") && AcceptConsentUntil("To InGameMenu, state Done", 60s);
  }
  /// A first launch headless (through consent into level 1), then the program
  /// in the window at home, its buttons listening. Fails the test otherwise.
  void LaunchSecondTimeAtHome() {
    const fs::path data = folder_ / "data";
    LaunchHeadlessOnce(data);
    if (::testing::Test::HasFatalFailure()) return;
    LaunchAtHome(data);
  }
  /// A save of the classic levels that has won levels 1 to `last`, as the game writes it.
  void WinLevelsUpTo(int last) {
    fs::create_directories(folder_ / "data");
    std::string records;
    for (int level = 1; level <= last; ++level) {
      records += (level > 1 ? "," : "") + std::string("\"L") + std::to_string(level) +
                 "\":{\"LevelStatus\":4,\"SaveData\":100.0}";
    }
    std::ofstream(folder_ / "data" / "userSaveData-en_US.json")
        << "{\"LastCompletedLevelId\":\"L" << last << "\",\"MaxLevelIndexCompleted\":" << last
        << ",\"LevelSaveData\":{" << records << "}}";
  }
  /// Swipes the level's words, each once its letters have landed, until none is left. A swipe a busy
  /// X server bends may find a bonus word, whose first-time tip holds the board: got it, as a player would.
  void SwipeEveryWord() {
    for (int swipes = 0; swipes < 60 && WordsLeft(Board()) != 0; ++swipes) {
      // A line read while the game rewrites the file may be short: only a whole one is clicked.
      if (const auto tip = Lines(Board(), "gotit"); !tip.empty() && tip[0].size() >= 5) {
        Click(OnWindow((std::stod(tip[0][1]) + std::stod(tip[0][3])) / 2, (std::stod(tip[0][2]) + std::stod(tip[0][4])) / 2));
        std::this_thread::sleep_for(500ms);
        continue;
      }
      const auto word = SwipeFirstWord();
      if (word.empty()) continue;
      WaitFor([&] { return Lines(Board(), "word").empty() || Lines(Board(), "word").front()[1] != word[1]; }, 4s);
    }
  }
  /// Gets the tip the board shows, if a whole line of it is there, as a player would; true once it has gone.
  /// Each try reads the tip again: the tip answered may give way at once to the next one, elsewhere on the
  /// screen, and a box still fading in does not take clicks yet, so a click is sent only while one reaches it.
  bool AnswerTipIfShown() {
    using namespace std::chrono_literals;
    const auto first = Lines(Board(), "gotit");
    if (first.empty() || first[0].size() < 5) return false;
    std::vector<std::string> clicked;
    const auto gone = [&] {
      const auto now = Lines(Board(), "gotit");
      return now.empty() || (!clicked.empty() && now[0] != clicked);
    };
    return WaitFor(
        [&] {
          const std::string board = Board();
          const auto tip = Lines(board, "gotit"), click = Lines(board, "gotitclick");
          if (tip.empty()) return true;
          if (tip[0].size() < 5 || click.empty() || click[0].size() < 2 || click[0][1] != "reaches") return false;
          if (!clicked.empty() && tip[0] != clicked) return true;  // the next tip: the caller answers it
          clicked = tip[0];
          Click(OnWindow((std::stod(tip[0][1]) + std::stod(tip[0][3])) / 2, (std::stod(tip[0][2]) + std::stod(tip[0][4])) / 2));
          return WaitFor(gone, 1500ms);
        },
        20s);
  }
  /// Gets each tip that shows until none has shown for `quiet`; `onFirst` runs as the first one shows (its shot).
  /// False when a tip would not close.
  bool AnswerTipsUntilQuiet(std::chrono::milliseconds quiet, const std::function<void()>& onFirst = {}) {
    bool first = true;
    // A tip box still opening has no got-it yet: on a busy machine that can outlast `quiet`, so it keeps
    // the wait going (up to a bound, for a tip that waits on a swipe instead).
    const auto bound = std::chrono::steady_clock::now() + 8 * quiet + 20s;
    for (auto until = std::chrono::steady_clock::now() + quiet; std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(250ms);
      const std::string board = Board();
      const auto tip = Lines(board, "gotit");
      if (tip.empty() || tip[0].size() < 5) {
        if (!Lines(board, "message").empty() && std::chrono::steady_clock::now() < bound)
          until = std::max(until, std::chrono::steady_clock::now() + 1s);
        continue;
      }
      if (first && onFirst) onFirst();
      first = false;
      if (!AnswerTipIfShown()) return false;
      std::this_thread::sleep_for(700ms);
      until = std::chrono::steady_clock::now() + quiet;
    }
    return true;
  }
  /// Until the end-of-level card's countdown to the next level runs (logged after the log had `since`
  /// characters), each tip the card shows first answered with got it, as a player would.
  bool UntilTheCountdownRuns(size_t since, std::chrono::milliseconds wait = std::chrono::seconds(60)) {
    return WaitFor(
        [&] {
          if (LoggedSince(since, "[EndGame] the countdown to the next level runs")) return true;
          AnswerTipIfShown();
          return false;
        },
        wait);
  }
  /// Launches on a save that has won levels 1 to `won` and plays the next level to its end-of-level menu.
  void PlayLevelAfterWinning(int won) {
    WinLevelsUpTo(won);
    // The launch goes on into the first level not won.
    ASSERT_TRUE(LaunchIntoALevel()) << Log();
    PlayTheLevel(won + 1);
  }
  /// Level `number`, once on the board with its letters landed, its words swiped until the end-of-level menu
  /// has opened.
  void PlayTheLevel(int number) {
    const std::string level = "level " + std::to_string(number) + "\n";
    // The description tells of no word until the level's letters are loaded.
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::string board = Board();
          return board.rfind(level, 0) == 0 && Settled(board) && !Lines(board, "word").empty();
        },
        60s))
        << Board() << Log();
    SwipeEveryWord();
    ASSERT_EQ(WordsLeft(Board()), 0) << Board();
    // The last word's coins may bring a tip that holds the board (the treasure chest's): got it, as a player would.
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Has("To EndGameMenu, state Done")) return true;
          AnswerTipIfShown();
          return false;
        },
        60s))
        << Log();
  }
  /// The program's window, named `title`, once it is visible.
  bool FindWindow(const std::string& title) {
    const std::string found = Xdotool("search --sync --onlyvisible --name '^" + title + "$'");
    window_ = std::to_string(std::strtoul(found.c_str(), nullptr, 10));
    return window_ != "0";
  }

  fs::path screens_;
  std::string window_;
  double sceneHeight_ = 1920;
};

/// Points the programs launched while it lives at a loopback game-service server, and back to none after.
class GameServicesAt {
 public:
  explicit GameServicesAt(const std::string& base) {
    ::setenv("VELMORA_GAME_SERVICES_ENVIRONMENT", "local", 1);
    ::setenv("VELMORA_LOCAL_USER_SERVICE_URL", base.c_str(), 1);
    ::setenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL", base.c_str(), 1);
  }
  GameServicesAt(const GameServicesAt&) = delete;
  GameServicesAt& operator=(const GameServicesAt&) = delete;
  ~GameServicesAt() {
    for (const char* name : {"VELMORA_GAME_SERVICES_ENVIRONMENT", "VELMORA_LOCAL_USER_SERVICE_URL",
                             "VELMORA_LOCAL_LEADERBOARD_SERVICE_URL"})
      ::unsetenv(name);
  }
};

/// The ranking's roads: a player past the leaderboard's unlock level, at home in the window.
class LeaderboardWindowRoad : public WindowRoad {
 protected:
  /// A first launch headless, then a save past the unlock level with the first-time tips named in `seen`
  /// counted as seen (the profile button's always: only a visit to the profile ends it; and the profile's
  /// name and welcome pack, which the ranking's first opening shows, unless `nameTutorialDue`), then the
  /// window at home, its board described, the daily wheel offered at launch taken as a player would.
  void LaunchEligibleAtHome(const std::vector<std::string>& seen = {}, bool nameTutorialDue = false) {
    const fs::path data = folder_ / "data";
    LaunchHeadlessOnce(data);
    if (::testing::Test::HasFatalFailure()) return;
    std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
        << "{\"LastCompletedLevelId\":\"\",\"MaxLevelIndexCompleted\":30,\"LevelSaveData\":{}}";
    {
      auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
      ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
      ASSERT_TRUE(preferences.Value()->SetInt("splashmenu_profile_tutorial_shown_en_US", 1));
      for (const std::string& key : seen) {
        ASSERT_TRUE(preferences.Value()->SetInt(key, 1));
      }
      if (!nameTutorialDue) {
        ASSERT_TRUE(preferences.Value()->SetInt("profile_Name_tutorial_shown", 1));
      }
      ASSERT_TRUE(preferences.Value()->Save());
    }
    LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()});
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(TakeTheFirstOfferedWheel()) << Log();
  }
  /// Taps the home screen's Play until the level is open and the in-game leaderboard button shows; the log's
  /// length at the first tap, none when either did not come.
  std::optional<size_t> PlayUntilTheInGameButtonShows() {
    using namespace std::chrono_literals;
    const size_t since = Log().size();
    if (!ClickUntil(540, 960 - 500, [&] { return LoggedSince(since, "To InGameMenu, state Done"); }, 60s)) return std::nullopt;
    if (!WaitFor([&] { return LoggedSince(since, "[Leaderboard InGame Button] shown"); }, 30s)) return std::nullopt;
    return since;
  }
  /// Answers whatever holds the board, as a player would, until `line` is logged after `since`: a card's tap to
  /// continue (under the letters: nothing when no card shows), a tip's got it, and a word swiped for a tip that
  /// waits on a swipe.
  bool AnswerTheBoardUntil(size_t since, const std::string& line, std::chrono::milliseconds wait) {
    using namespace std::chrono_literals;
    return WaitFor(
        [&] {
          if (LoggedSince(since, line)) return true;
          Click(ToWindow(540, 1338));  // a card's "Tap to continue"
          if (!GotIt() && !Lines(Board(), "message").empty()) SwipeFirstWord();
          return WaitFor([&] { return LoggedSince(since, line); }, 1500ms);
        },
        wait);
  }
  /// Got it on the tip the board shows, once a whole line of it is there; false when none shows.
  bool GotIt() {
    const auto tip = Lines(Board(), "gotit");
    if (tip.empty() || tip[0].size() < 5) return false;
    Click(ToWindow((std::stod(tip[0][1]) + std::stod(tip[0][3])) / 2, (std::stod(tip[0][2]) + std::stod(tip[0][4])) / 2));
    return true;
  }
};

/// The window sizes every screen is laid out at: the default, a narrow tall phone's and a wide short one's.
struct WindowSize {
  int width, height;
  const char* name;
};
inline void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.name; }
inline const std::vector<WindowSize>& LayoutSizes() {
  static const std::vector<WindowSize> kSizes = {{540, 960, "default"}, {440, 960, "narrow"}, {640, 800, "wide"}};
  return kSizes;
}

/// A road through a program's screens at one window size, each screen's layout read back from its
/// "--dump-layout" file ("layout.txt" in the test's folder) and held to the layout rules. With
/// VELMORA_GALLERY_DIR set, the default size's shots are copied there too (docs/screens/README.md).
class LayoutRoad : public WindowRoad {
 protected:
  std::string LayoutText() const { return Read(folder_ / "layout.txt"); }
  LayoutCheck::Layout Layout() const { return LayoutCheck::ParseLayout(LayoutText()); }
  /// The program's arguments for its window at `size`, its layout dumped.
  std::vector<std::string> LayoutArguments(const WindowSize& size) {
    sceneHeight_ = 2.0 * size.height;
    return {"--window-size", std::to_string(size.width) + "x" + std::to_string(size.height), "--dump-layout",
            (folder_ / "layout.txt").string()};
  }
  /// The topmost drawn object named `name` whose path holds `within`; null for none.
  static const LayoutCheck::Drawn* Find(const LayoutCheck::Layout& layout, const std::string& name,
                                        const std::string& within = "") {
    for (auto it = layout.drawn.rbegin(); it != layout.drawn.rend(); ++it)
      if (it->Name() == name && it->path.find(within) != std::string::npos) return &*it;
    return nullptr;
  }
  /// Whether a text whose path holds `within` is drawn at full strength (faded in, not fading out): a button's own
  /// picture may be clear, its face and label drawn under it.
  static bool TextShown(const LayoutCheck::Layout& layout, const std::string& within) {
    return std::any_of(layout.drawn.begin(), layout.drawn.end(), [&](const LayoutCheck::Drawn& d) {
      return d.kind == "text" && d.alpha > 0.99 && d.path.find(within) != std::string::npos;
    });
  }
  bool Shows(const std::string& name, const std::string& within = "") const {
    return Find(Layout(), name, within) != nullptr;
  }
  /// Clicks the middle of the topmost drawn object named `name`; false when none is drawn.
  bool ClickNamed(const std::string& name, const std::string& within = "") {
    const LayoutCheck::Layout layout = Layout();
    const LayoutCheck::Drawn* found = Find(layout, name, within);
    if (!found || layout.height <= 0) return false;
    // The screen is twice the window, counted from the bottom.
    Click({static_cast<int>((found->box.x + found->box.width / 2) / 2),
           static_cast<int>((layout.height - found->box.y - found->box.height / 2) / 2)});
    return true;
  }
  /// Clicks the object named `name` until `done` (a busy X server may drop a click, an opening menu ignore one).
  bool ClickNamedUntil(const std::string& name, const std::function<bool()>& done,
                       std::chrono::milliseconds wait = std::chrono::seconds(30), const std::string& within = "") {
    return WaitFor(
        [&] {
          if (done()) return true;
          ClickNamed(name, within);
          return WaitFor(done, std::chrono::milliseconds(1500));
        },
        wait);
  }
  /// How many times the menu state machine has arrived at `menu`.
  size_t Arrivals(const std::string& menu) const {
    const std::string log = Log(), line = "To " + menu + ", state Done";
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }
  void BackKey() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  /// Whether a popup's canvas draws anything but its groups.
  bool PopupDrawn() const {
    for (const LayoutCheck::Drawn& d : Layout().drawn)
      if (d.kind != "group" && d.Root() == "Popup") return true;
    return false;
  }
  /// The back key until no popup is drawn; `name` tells which one stayed.
  void CloseEveryPopup(const std::string& name) {
    EXPECT_TRUE(WaitFor(
        [&] {
          if (!PopupDrawn()) return true;
          BackKey();
          return WaitFor([&] { return !PopupDrawn(); }, std::chrono::seconds(3));
        },
        std::chrono::seconds(30)))
        << name << " stays open\n" << LayoutText();
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  /// The back key until the home screen has come back (after `homes` arrivals, for a menu left) with no popup
  /// over it.
  void BackHome(const std::string& from, size_t homes) {
    const auto home = [&] { return Arrivals("SplashMenu") >= homes && !PopupDrawn(); };
    EXPECT_TRUE(WaitFor(
        [&] {
          if (home()) return true;
          BackKey();
          return WaitFor(home, std::chrono::seconds(3));
        },
        std::chrono::seconds(30)))
        << "back home from " << from << "\n" << LayoutText();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the home screen's appear animation
  }
  /// `button` (inside `within`) clicked until `shown` (the screen it opens), that screen held to the rules
  /// as `name` at `size`, unless `name` is empty.
  void Visit(const std::string& button, const std::string& within, const std::function<bool()>& shown,
             const std::string& name, const WindowSize& size) {
    ASSERT_TRUE(ClickNamedUntil(button, shown, std::chrono::seconds(30), within))
        << name << ": " << button << " opened nothing\n" << LayoutText() << Log();
    if (!name.empty()) CheckScreen(name, size);
  }
  /// The program at `size` on the test's data folder, its layout and board described, until its home
  /// screen listens.
  void LaunchLaidOutAtHome(const WindowSize& size) { LaunchAtHome(folder_ / "data", LaidOutArguments(size)); }
  /// The same, on a first launch: consent accepted, until the first level not won listens.
  void LaunchLaidOutIntoALevel(const WindowSize& size) {
    LaunchInTheWindow(folder_ / "data", LaidOutArguments(size));
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(ClickNamedUntil("AcceptButton", [&] { return Has("To InGameMenu, state Done"); }, std::chrono::seconds(60),
                                "Gdpr"))
        << LayoutText() << Log();
  }
  std::vector<std::string> LaidOutArguments(const WindowSize& size) {
    std::vector<std::string> extra = LayoutArguments(size);
    extra.insert(extra.end(), {"--dump-board", (folder_ / "board.txt").string()});
    return extra;
  }
  /// The screen shown now, once its layout has stood still (or after a while, for one that keeps moving),
  /// shot as `name` and held to the layout rules; with `moving`, as it stands at once (a wheel as it turns).
  void CheckScreen(const std::string& name, const WindowSize& size, bool moving = false) {
    std::string before = LayoutText();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(moving ? 0 : 8);
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      const std::string now = LayoutText();
      if (now == before && !now.empty()) break;
      // A scene between two loads describes nothing: the last description stands until the next.
      if (!now.empty()) before = now;
    }
    CheckLaidOut(name, size, before);
  }
  /// The layout described by `described` (read as the screen stood for its shot: a screen that keeps moving is
  /// read once, at the moment that matters), shot now as `name` and held to the layout rules.
  void CheckLaidOut(const std::string& name, const WindowSize& size, const std::string& described) {
    const std::string shot = name + "-" + size.name;
    const WindowPicture picture = Shot("layout-" + shot);
    if (const char* gallery = std::getenv("VELMORA_GALLERY_DIR"); gallery && std::string(size.name) == "default") {
      fs::create_directories(gallery);
      picture.Save(fs::path(gallery) / (name + ".png"));
    }
    const LayoutCheck::Layout layout = LayoutCheck::ParseLayout(described);
    EXPECT_FALSE(layout.drawn.empty()) << shot << ": nothing drawn";
    std::string faults;
    for (const std::string& fault : LayoutCheck::Faults(layout)) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << shot << ":" << faults;
  }
};

}  // namespace WindowTesting
