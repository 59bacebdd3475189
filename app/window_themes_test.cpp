// The themes menu in a window under Xvfb, from the home screen of a second
// launch: reached through the burger menu's themes entry, its list of rows
// drawn (the chosen theme framed, the others locked with their stars and
// price), dragged, and left by the back key; the home screen's buttons in
// their first-launch states and the presentation popups of the locked ones;
// with stars and the new-theme picto seeded in the data folder's preferences,
// the picto at home and a won theme's unlock popup from the menu.
// Screenshots of each.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

class ThemesRoad : public WindowRoad {
 protected:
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
  /// The burger menu, then its themes entry, until the themes menu is open.
  void OpenThemesMenu() {
    ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540 - 420, 960 + 820)); },
                            [&](size_t since) { return Log().find("Burger menu: Open\n", since) != std::string::npos; }))
        << Log();
    ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(380, 960 + 502)); },
                            [&](size_t since) { return ReachedSince(since, "ThemeMenu"); }))
        << Log();
    std::this_thread::sleep_for(1500ms);  // the menu's slide and the icons' loads
  }
  bool CardAt(double x, double y) {
    constexpr uint32_t kCard = 0xF7F1E3;
    const WindowPoint at = ToWindow(x, y);
    return Near(WindowPicture(display_, std::stoul(window_)).At(at.x, at.y), kCard, 40);
  }
  /// A presentation popup's card covers the left of the screen's middle (no home button lies there).
  bool PresentationShown() { return CardAt(540 - 400, 960); }
  /// The theme unlock popup's card, low on the screen.
  bool UnlockPopupShown() { return CardAt(540 - 400, 960 - 560); }
};

TEST_F(ThemesRoad, TheThemesMenuFromTheBurgerMenu) {
  LaunchSecondTimeAtHome();
  if (HasFatalFailure()) return;

  OpenThemesMenu();
  if (HasFatalFailure()) return;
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
  } presses[] = {{"daily", 540 - 300, 960 - 200}, {"ranking", 540 + 300, 960 - 200}, {"profile", 540 - 260, 960 + 500}};
  for (const auto& press : presses) {
    ASSERT_TRUE(ClickUntil(press.x, press.y, [&] { return PresentationShown(); }, 30s)) << press.name << "\n" << Log();
    std::this_thread::sleep_for(800ms);  // the popup's bump
    Shot(std::string("themes-0-") + press.name + "-presentation");
    ASSERT_TRUE(ClickUntil(540, 960 - 330, [&] { return !PresentationShown(); }, 20s)) << press.name << "\n" << Log();
    std::this_thread::sleep_for(1s);  // the home menu listens again once every popup has closed
  }
}

TEST_F(ThemesRoad, SeededStarsWinAThemeWhoseUnlockPopupTheMenuOpensAndThePictoShowsAtHome) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  {
    // What a player past the first star threshold, who left a won theme unapplied, has stored.
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetInt("currency_5", 60));
    ASSERT_TRUE(preferences.Value()->SetInt("ThemesPictoVisible", 1));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchAtHome(data);
  if (HasFatalFailure()) return;
  Shot("themes-3-new-theme-picto");  // the gold dot on the burger button

  OpenThemesMenu();
  if (HasFatalFailure()) return;
  // The first row's second theme, won at 30 stars.
  ASSERT_TRUE(ClickUntil(540, 960 + 420, [&] { return UnlockPopupShown(); }, 30s)) << Log();
  std::this_thread::sleep_for(800ms);  // the background's preview
  Shot("themes-4-unlock-popup");
  ASSERT_TRUE(ClickUntil(540 + 210, 960 - 680, [&] { return !UnlockPopupShown(); }, 20s)) << Log();
}

}  // namespace
