// The themes menu in a window under Xvfb, from the home screen of a second
// launch: reached through the burger menu's themes entry, its list of rows
// drawn (the chosen theme framed, the others locked with their stars and
// price), dragged, and left by the back key; the home screen's buttons in
// their first-launch states and the presentation popups of the locked ones.
// Screenshots of each.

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
  // A drag up the list pulls it past its last row; it springs back.
  Xdotool(Move(ToWindow(540, 960 - 300)) + " mousedown 1 sleep 0.05 " + Move(ToWindow(540, 960 - 100)) + " sleep 0.05 " +
          Move(ToWindow(540, 960 + 200)));
  std::this_thread::sleep_for(200ms);
  Shot("themes-2-list-dragged");
  Xdotool("mouseup 1");
  std::this_thread::sleep_for(1500ms);

  ASSERT_TRUE(UntilLogged([&] { Xdotool("windowfocus --sync " + window_ + " key Escape"); },
                          [&](size_t since) { return ReachedSince(since, "SplashMenu"); }))
      << Log();
}

TEST_F(ThemesRoad, TheHomeButtonsAndThePresentationsOfTheLockedOnes) {
  LaunchSecondTimeAtHome();
  if (HasFatalFailure()) return;
  Shot("themes-0-home-buttons");  // "Level 1" under Play, the three locks
  const struct {
    const char* name;
    double x, y;
    const char* kind;
  } presses[] = {{"daily", 540 - 300, 960 - 200, "DailyPuzzlePresentation"},
                 {"ranking", 540 + 300, 960 - 200, "LeaderboardPresentation"},
                 {"profile", 540 - 260, 960 + 500, "ProfilePresentation"}};
  for (const auto& press : presses) {
    const std::string popup = std::string("Popup : ") + press.kind + " in SplashMenu, ";
    ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(press.x, press.y)); },
                            [&](size_t since) { return Log().find(popup + "Opened", since) != std::string::npos; }))
        << press.name << "\n" << Log();
    std::this_thread::sleep_for(800ms);  // the popup's bump
    Shot(std::string("themes-0-") + press.name + "-presentation");
    ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540, 960 - 330)); },
                            [&](size_t since) { return Log().find(popup + "Closed", since) != std::string::npos; }))
        << press.name << "\n" << Log();
    std::this_thread::sleep_for(1s);  // the home menu listens again once every popup has closed
  }
}

}  // namespace
