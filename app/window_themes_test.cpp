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
  /// Does `act` until the log says `done` (a busy X server may drop a click or a key).
  bool UntilLogged(const std::function<void()>& act, const std::function<bool(size_t)>& done) {
    const size_t since = Log().size();
    return WaitFor(
        [&] {
          if (done(since)) return true;
          act();
          return WaitFor([&] { return done(since); }, 3s);
        },
        30s);
  }
};

TEST_F(ThemesRoad, TheThemesMenuFromTheBurgerMenu) {
  LaunchSecondTimeAtHome();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540 - 420, 960 + 820)); },
                          [&](size_t since) { return Log().find("Burger menu: Open\n", since) != std::string::npos; }))
      << Log();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(380, 960 + 502)); },
                          [&](size_t since) { return ReachedSince(since, "ThemeMenu"); }))
      << Log();
  std::this_thread::sleep_for(1500ms);  // the menu's slide and the icons' loads
  Shot("themes-1-menu");
  EXPECT_EQ(Log().find("Impossible to load background"), std::string::npos) << Log();

  ASSERT_TRUE(UntilLogged([&] { Xdotool("windowfocus --sync " + window_ + " key Escape"); },
                          [&](size_t since) { return ReachedSince(since, "SplashMenu"); }))
      << Log();
}

}  // namespace
