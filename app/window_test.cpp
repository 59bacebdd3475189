// The program in a window under a real X server (Xvfb), on the game's own
// scenes: the mouse moved and dragged with xdotool reaches the scene as
// pointer events, a click answers the first launch's consent popup and the
// game goes on into level 1, and closing the window the way a window manager
// does ends the program cleanly with its saves and preferences kept.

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
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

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
    display_ = ":" + std::to_string(90 + getpid() % 400);
    xvfb_ = Spawn({"Xvfb", display_, "-screen", "0", "800x1100x24", "-nolisten", "tcp"}, {}, folder_ / "xvfb.log");
    ASSERT_GT(xvfb_, 0);
    const fs::path socket = "/tmp/.X11-unix/X" + display_.substr(1);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); }, 10s)) << Read(folder_ / "xvfb.log");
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
