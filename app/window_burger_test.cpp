// The burger menu in the program's window under a real X server (Xvfb): opened
// from the home screen, drawn over its grey back, closed by its button, by the
// back key and by a tap on the grey back, and left for the options. A
// screenshot of each of its states goes to the window gallery (burger-*.png).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;

class BurgerRoad : public WindowRoad {
 protected:
  void Launch() {
    app_ = Spawn({program_.string(), "--data-dir", (folder_ / "data").string()},
                 {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
                 folder_ / "velmora.log");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(FindWindow("Velmora")) << Log();
  }
  /// A first launch goes through consent into level 1; the second starts at home.
  void ReachHome() {
    Launch();
    const WindowPoint accept = ToWindow(540, 960 - 350);
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Has("To InGameMenu, state Done")) return true;
          Click(accept);
          return false;
        },
        60s))
        << Log();
    ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
    ASSERT_EQ(WaitExit(app_, 20s), 0) << Log();
    app_ = -1;
    Launch();
    ASSERT_TRUE(WaitFor([&] { return Has("To SplashMenu, state Done"); }, 60s)) << Log();
    std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen
  }
  /// The back key (Escape), pressed in the window.
  void Back() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  bool SeenSince(size_t since, const std::string& text) const { return Log().find(text, since) != std::string::npos; }
  /// Clicks the burger button until the menu starts opening (a busy X server may drop a click).
  void Open(const std::string& openingShot = {}) {
    const size_t since = Log().size();
    ASSERT_TRUE(WaitFor(
        [&] {
          Click(ToWindow(540 - 420, 960 + 820));
          return WaitFor([&] { return SeenSince(since, "Burger menu: Opening"); }, 3s);
        },
        20s))
        << Log();
    if (!openingShot.empty()) Shot(openingShot);
    ASSERT_TRUE(WaitFor([&] { return SeenSince(since, "Burger menu: Open\n"); }, 5s)) << Log();
    std::this_thread::sleep_for(200ms);
  }
  /// Does `leave` until the menu starts closing, then waits for it to be closed.
  void Close(const std::function<void()>& leave, const std::string& closingShot = {}) {
    const size_t since = Log().size();
    ASSERT_TRUE(WaitFor(
        [&] {
          leave();
          return WaitFor([&] { return SeenSince(since, "Burger menu: Closing"); }, 3s);
        },
        20s))
        << Log();
    if (!closingShot.empty()) Shot(closingShot);
    ASSERT_TRUE(WaitFor([&] { return SeenSince(since, "Burger menu: Closed"); }, 5s)) << Log();
    std::this_thread::sleep_for(500ms);
  }
};

TEST_F(BurgerRoad, OpenedFromHomeClosedEveryWayAndLeftForTheOptions) {
  ReachHome();
  // Right of the panel: the home screen, darkened by the grey back while the menu is open.
  const WindowPoint right = ToWindow(980, 300);
  const uint32_t home = Shot("burger-1-closed").At(right.x, right.y);

  Open("burger-2-opening");
  const WindowPicture open = Shot("burger-3-open");
  EXPECT_LT(open.At(right.x, right.y) & 0xFF, home & 0xFF) << Hex(home) << " -> " << Hex(open.At(right.x, right.y));
  const WindowPoint options = ToWindow(380, 960 + 640);
  EXPECT_TRUE(Near(open.At(ToWindow(150, 960 + 640).x, options.y), kPrimary, 40))
      << "the options entry is not drawn: " << Hex(open.At(ToWindow(150, 960 + 640).x, options.y));
  Close([&] { Click(ToWindow(380 + 270, 960 + 820)); }, "burger-4-closing");
  EXPECT_TRUE(Near(Shot("burger-5-closed-again").At(right.x, right.y), home, 12)) << "the grey back is gone";

  Open();
  Close([&] { Back(); });
  Open();
  Close([&] { Click(right); });

  Open();
  const size_t since = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (!SeenSince(since, "Burger menu: Closing")) Click(options);
        return WaitFor([&] { return SeenSince(since, "To OptionMenu, state Done"); }, 3s);
      },
      20s))
      << Log();
  std::this_thread::sleep_for(800ms);
  Shot("burger-6-options");
  EXPECT_TRUE(SeenSince(since, "Burger menu: Closed")) << "the panel is gone before the options open";
}

}  // namespace
