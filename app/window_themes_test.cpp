// The themes menu in a window under Xvfb, from the home screen of a second
// launch: reached through the burger menu's themes entry, its cards drawn
// (the chosen theme framed, the others locked with their stars and price),
// and left by the back key; a screenshot of the menu.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

class ThemesRoad : public WindowRoad {
 protected:
  bool ReachedSince(size_t since, const std::string& menu) const {
    return Log().find("To " + menu + ", state Done", since) != std::string::npos;
  }
  bool ClickUntilMenu(WindowPoint at, const std::string& menu) {
    const size_t since = Log().size();
    return WaitFor(
        [&] {
          if (ReachedSince(since, menu)) return true;
          Click(at);
          return WaitFor([&] { return ReachedSince(since, menu); }, 3s);
        },
        30s);
  }
};

TEST_F(ThemesRoad, TheThemesMenuFromTheBurgerMenu) {
  LaunchSecondTimeAtHome();
  if (HasFatalFailure()) return;

  const size_t since = Log().size();
    return WaitFor(
        [&] {
          if (ReachedSince(since, menu)) return true;
          Click(at);
          return WaitFor([&] { return ReachedSince(since, menu); }, 3s);
        },
        30s);
  }
};

TEST_F(ThemesRoad, TheThemesMenuFromTheBurgerMenu) {
  const fs::path data = folder_ / "data";
  app_ = Spawn({program_.string(), "--headless", "--frames", "900", "--data-dir", data.string()}, {},
               folder_ / "first.log");
  ASSERT_GT(app_, 0);
  ASSERT_EQ(WaitExit(app_, 90s), 0) << Read(folder_ / "first.log");
  app_ = -1;

  app_ = Spawn({program_.string(), "--data-dir", data.string()},
               {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
               folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  ASSERT_TRUE(FindWindow("Velmora")) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("To SplashMenu, state Done"); }, 60s)) << Log();
  std::this_thread::sleep_for(3s);  // the home screen's appear animation, before its buttons listen

  const size_t since = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Log().find("Burger menu: Open\n", since) != std::string::npos) return true;
        Click(ToWindow(540 - 420, 960 + 820));
        return WaitFor([&] { return Log().find("Burger menu: Open\n", since) != std::string::npos; }, 3s);
      },
      30s))
      << Log();
  ASSERT_TRUE(ClickUntilMenu(ToWindow(380, 960 + 502), "ThemeMenu")) << Log();
  std::this_thread::sleep_for(1500ms);  // the menu's slide and the icons' loads
  Shot("themes-1-menu");
  EXPECT_EQ(Log().find("Impossible to load background"), std::string::npos) << Log();

  const size_t leaving = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ReachedSince(leaving, "SplashMenu")) return true;
        Xdotool("windowfocus --sync " + window_ + " key Escape");
        return WaitFor([&] { return ReachedSince(leaving, "SplashMenu"); }, 3s);
      },
      30s))
      << Log();
}

}  // namespace
